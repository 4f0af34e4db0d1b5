// The running light walks one set bit over the outputs: 1, 2, 4 … 128, 1 …
// Between two writes it holds the value last written, or 0 at the start and
// after 128.
#pragma once

#include <cstdint>

namespace i2cbus {

inline constexpr int32_t kLastShiftValue = 128;

constexpr int32_t nextShiftValue(int32_t held)
{
    return held == 0 ? 1 : held * 2;
}

constexpr int32_t heldShiftValue(int32_t written)
{
    return written >= kLastShiftValue ? 0 : written;
}

} // namespace i2cbus
