// The byte a cycle writes to an expander's outputs or reads from its pins.
#pragma once

#include <cstdint>

namespace i2cbus {

inline constexpr std::int32_t kByteMin = 0;
inline constexpr std::int32_t kByteMax = 255;

// All outputs high: the PCF8574's pins then only pull up weakly, so that what
// the outside pulls low can be read. A read writes it first.
inline constexpr std::int32_t kReleaseValue = kByteMax;

constexpr bool isDataByte(std::int64_t value)
{
    return value >= kByteMin && value <= kByteMax;
}

} // namespace i2cbus
