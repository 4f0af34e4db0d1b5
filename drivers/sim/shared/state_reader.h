#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "shared/shared_layout.h"

namespace i2csim::shared {

// A reader's side of the region: consistent copies of what the driver
// published, and the requests that the bench alone writes.
class StateReader {
public:
    explicit StateReader(Region& region) : region_(region) {}

    // Null when the driver stayed in the middle of a write for all the tries
    // (it died there, or the reader was very unlucky): try again later.
    std::optional<BusSnapshot> snapshot() const;
    std::int32_t ownerPid() const { return region_.ownerPid.load(std::memory_order_acquire); }

    // The changes numbered from `first` to below `end` that are still whole
    // in the ring, oldest first: at most kRingSize, fewer when the driver
    // overwrote some meanwhile. The numbers may come from the region itself,
    // so any pair is safe.
    std::vector<LineChange> changes(std::uint64_t first, std::uint64_t end) const;
    // Those of the owner that made `bus`.
    std::vector<LineChange> changes(const BusSnapshot& bus) const { return changes(bus.firstChange, bus.lineChanges); }

    // Taken by the driver at its next line call.
    void requestOutside(std::uint8_t addressByte, std::uint8_t levels);
    void requestPresence(std::uint8_t addressByte, bool present);

private:
    void request(std::atomic<std::uint32_t>& word, std::uint8_t value);

    Region& region_;
};

} // namespace i2csim::shared
