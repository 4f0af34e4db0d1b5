#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "shared/shared_layout.h"

namespace i2csim::shared {

// The driver's side of the region: it alone writes the bus part and the
// ring. Every call is a handful of plain stores, no lock and no system call.
class StatePublisher {
public:
    // Takes the region over for the process named in its header: the STARTs
    // and line changes published from now on are this owner's. Requests
    // already in the region count as taken: they were meant for an earlier
    // driver.
    explicit StatePublisher(Region& region);

    // The owner and the change numbers in `snapshot` are ignored: the
    // publisher knows them.
    void publish(const BusSnapshot& snapshot);
    void recordChange(const LineChange& change);
    // Once, after taking the region over: not part of every publish, which
    // runs at each line call. A longer text is cut.
    void publishAdapter(std::string_view text);

    struct Requests {
        std::array<std::optional<std::uint8_t>, kDeviceSlots> outside;
        std::array<std::optional<bool>, kDeviceSlots> presence;
    };
    // Null when the bench asked for nothing new since the last call.
    std::optional<Requests> takeRequests();

private:
    Region& region_;
    std::int32_t ownerPid_;
    std::uint64_t firstChange_;
    std::uint64_t changes_;
    std::uint32_t seenGeneration_;
    std::array<std::uint32_t, kDeviceSlots> seenOutside_{};
    std::array<std::uint32_t, kDeviceSlots> seenPresence_{};
};

} // namespace i2csim::shared
