// The table of line operations that the bus engine runs on. The engine never
// touches a device: each user fills in the table, the window and i2cbus with
// the line driver's exports and the platform's sleep, a test with whatever it
// watches.
#pragma once

#include <cstdint>
#include <functional>

namespace i2cbus {

struct LineOperations {
    std::function<void(int32_t level)> DTR; // data line out: 1 high (released), 0 low
    std::function<void(int32_t level)> RTS; // clock line: 1 high, 0 low
    std::function<int32_t()> DSR; // data line in: 0 low, anything else high
    std::function<void()> pause; // one pause of kPauseMilliseconds
};

inline constexpr uint32_t kPauseMilliseconds = 1;

// A platform's sleep; it never returns early.
using SleepFunction = void (*)(uint32_t milliseconds);

} // namespace i2cbus
