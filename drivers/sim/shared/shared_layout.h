#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/line_change.h"
#include "shared/bus_snapshot.h"

// The shared-memory region in which the simulated driver shows its bus to
// other processes. Plain atomics at fixed offsets, so that a reader built
// apart from the driver maps the same bytes.
namespace i2csim::shared {

inline constexpr std::uint32_t kMagic = 0x49324353; // "SC2I" in memory: i2c sim
inline constexpr std::uint32_t kLayoutVersion = 3;
inline constexpr std::size_t kRingSize = 4096;

struct SharedDevice {
    std::atomic<std::uint8_t> address; // write form; always that of the slot
    std::atomic<std::uint8_t> present;
    std::atomic<std::uint8_t> latch;
    std::atomic<std::uint8_t> outside;
    std::atomic<std::uint8_t> pins;
};

// Written by the owning driver only. `sequence` is odd while it writes; a
// reader copies everything and retries when the sequence moved meanwhile.
// Everything here is the current owner's: its process, its STARTs, and the
// number of its first line change in the ring (earlier ones are older runs').
struct SharedBus {
    std::atomic<std::uint32_t> sequence;
    std::atomic<std::int32_t> ownerPid;
    std::atomic<std::uint8_t> scl;
    std::atomic<std::uint8_t> sda;
    std::atomic<std::uint8_t> dtr;
    std::atomic<std::uint8_t> rts;
    std::atomic<std::uint64_t> starts;
    std::atomic<std::uint64_t> firstChange;
    std::atomic<std::uint64_t> lineChanges;
    SharedDevice devices[kDeviceSlots];
    std::atomic<char> adapter[kAdapterTextSize];
};

// Change number n lives in slot n % kRingSize. Its own sequence is 2n+1
// while it is written and 2n+2 once it is whole, so a reader can tell an
// entry it asked for from one already overwritten.
struct SharedChange {
    std::atomic<std::uint64_t> sequence;
    std::atomic<std::uint64_t> packed; // time in ns in bits 0..61, SCL bit 62, SDA bit 63
};

// Written by the bench only. Each word holds a serial number above the low
// byte; the driver applies a word when its serial changed, at its next line
// call, and looks at the words only when `generation` moved.
struct SharedRequests {
    std::atomic<std::uint32_t> generation;
    std::atomic<std::uint32_t> outside[kDeviceSlots]; // low byte: levels, 1 = not pulled
    std::atomic<std::uint32_t> presence[kDeviceSlots]; // low byte: 1 add, 0 remove
};

struct Region {
    std::atomic<std::uint32_t> magic; // set last, once the rest is valid
    std::atomic<std::uint32_t> version;
    std::atomic<std::uint32_t> size;
    std::atomic<std::int32_t> ownerPid; // 0 while no driver owns the region; only a name, the lock counts
    alignas(64) SharedBus bus;
    // On lines of their own: the bench's writes do not disturb the driver's.
    alignas(64) SharedRequests requests;
    alignas(64) SharedChange ring[kRingSize];
};

static_assert(std::is_standard_layout_v<Region>);
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
static_assert(std::atomic<std::uint8_t>::is_always_lock_free);
static_assert(std::atomic<char>::is_always_lock_free);

constexpr std::uint64_t packChange(const LineChange& change)
{
    return (static_cast<std::uint64_t>(change.timeNs) & ((1ULL << 62) - 1))
        | (static_cast<std::uint64_t>(change.scl) << 62) | (static_cast<std::uint64_t>(change.sda) << 63);
}

constexpr LineChange unpackChange(std::uint64_t packed)
{
    return {.timeNs = static_cast<std::int64_t>(packed & ((1ULL << 62) - 1)),
        .scl = ((packed >> 62) & 1) != 0,
        .sda = ((packed >> 63) & 1) != 0};
}

} // namespace i2csim::shared
