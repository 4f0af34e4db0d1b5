#pragma once

#include <time.h>

#include <cstdint>

namespace i2csim::shared {

// The ring's time base, the same in every process: CLOCK_MONOTONIC in ns.
// Read through the vDSO, so no system call.
inline std::int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

} // namespace i2csim::shared
