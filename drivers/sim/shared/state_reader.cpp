/*
 * Reads what the driver published and writes the bench's requests. snapshot copies the bus block
 * under its sequence lock, giving up after kSnapshotTries attempts. changes walks a range of ring
 * numbers, checking each entry's own sequence before and after reading it. request raises a slot's
 * serial and then the generation, which the publisher's takeRequests compares against what it last
 * saw.
 */
#include "shared/state_reader.h"

namespace i2csim::shared {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;
constexpr int kSnapshotTries = 10000;

} // namespace

std::optional<BusSnapshot> StateReader::snapshot() const
{
    const SharedBus& bus = region_.bus;
    for (int attempt = 0; attempt < kSnapshotTries; ++attempt) {
        const std::uint32_t before = bus.sequence.load(std::memory_order_acquire);
        // An odd sequence means a write is under way; the attempt is spent without copying.
        if (before & 1) continue;
        BusSnapshot copy;
        copy.scl = bus.scl.load(relaxed);
        copy.sda = bus.sda.load(relaxed);
        copy.dtr = bus.dtr.load(relaxed);
        copy.rts = bus.rts.load(relaxed);
        copy.ownerPid = bus.ownerPid.load(relaxed);
        copy.starts = bus.starts.load(relaxed);
        copy.firstChange = bus.firstChange.load(relaxed);
        copy.lineChanges = bus.lineChanges.load(relaxed);
        for (std::size_t slot = 0; slot < kDeviceSlots; ++slot) {
            const SharedDevice& device = bus.devices[slot];
            copy.devices[slot] = {.address = device.address.load(relaxed),
                .present = device.present.load(relaxed) != 0,
                .latch = device.latch.load(relaxed),
                .outside = device.outside.load(relaxed),
                .pins = device.pins.load(relaxed)};
        }
        for (std::size_t i = 0; i < kAdapterTextSize; ++i) copy.adapter[i] = bus.adapter[i].load(relaxed);
        // The fence orders the relaxed field loads before the second sequence load; an unchanged
        // sequence means no write overlapped the copy.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (bus.sequence.load(relaxed) == before) return copy;
    }
    return std::nullopt;
}

std::vector<LineChange> StateReader::changes(std::uint64_t first, std::uint64_t end) const
{
    // A reversed range becomes empty; one longer than the ring keeps only its newest kRingSize
    // numbers, so first 0 and end 5000 give first 904.
    if (first > end) first = end;
    if (end - first > kRingSize) first = end - kRingSize;
    std::vector<LineChange> kept;
    kept.reserve(end - first);
    for (std::uint64_t number = first; number < end; ++number) {
        const SharedChange& entry = region_.ring[number % kRingSize];
        const std::uint64_t whole = 2 * number + 2;
        if (entry.sequence.load(std::memory_order_acquire) != whole) {
            kept.clear(); // overwritten: only what follows is still in order
            continue;
        }
        const std::uint64_t packed = entry.packed.load(relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        // The sequence is checked again because the driver may have begun overwriting the entry
        // between the two loads.
        if (entry.sequence.load(relaxed) != whole) {
            kept.clear();
            continue;
        }
        kept.push_back(unpackChange(packed));
    }
    return kept;
}

void StateReader::requestOutside(std::uint8_t addressByte, std::uint8_t levels)
{
    const int slot = slotOfAddress(addressByte);
    // A byte that is no expander's address gives -1, and the request is dropped.
    if (slot >= 0) request(region_.requests.outside[slot], levels);
}

void StateReader::requestPresence(std::uint8_t addressByte, bool present)
{
    const int slot = slotOfAddress(addressByte);
    if (slot >= 0) request(region_.requests.presence[slot], present ? 1 : 0);
}

void StateReader::request(std::atomic<std::uint32_t>& word, std::uint8_t value)
{
    // The serial is the upper 24 bits plus one; the shift drops any carry past them, so it wraps
    // to zero. Example: a word holding serial 3 becomes (4 << 8) | value.
    const std::uint32_t serial = (word.load(relaxed) >> 8) + 1;
    word.store((serial << 8) | value, relaxed);
    // The generation is raised last and with release, so the driver's acquire load of it also sees
    // the word just stored.
    region_.requests.generation.fetch_add(1, std::memory_order_release);
}

} // namespace i2csim::shared
