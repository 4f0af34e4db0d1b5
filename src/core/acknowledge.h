// How long the master waits for a device's acknowledge: it reads the data
// line up to kAcknowledgeLimit times. An acknowledge count is how many
// readings came before the device pulled the line low; the limit itself
// means that none did.
#pragma once

#include <cstdint>

namespace i2cbus {

inline constexpr int32_t kAcknowledgeLimit = 10;

constexpr bool acknowledged(int32_t count)
{
    return count < kAcknowledgeLimit;
}

} // namespace i2cbus
