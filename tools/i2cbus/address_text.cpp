/*
 * Formats an address's low byte as 0x and two uppercase hex digits: 330 gives 0x4A.
 */
#include "address_text.h"

#include <cstdio>

namespace i2cbus {

std::string addressText(int32_t address)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(address) & 0xFFu);
    return text;
}

} // namespace i2cbus
