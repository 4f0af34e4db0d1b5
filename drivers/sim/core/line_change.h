#pragma once

#include <cstdint>

namespace i2csim {

// A level of both lines after one change, at a CLOCK_MONOTONIC time.
struct LineChange {
    std::int64_t timeNs = 0;
    bool scl = true;
    bool sda = true;
    bool operator==(const LineChange&) const = default;
};

} // namespace i2csim
