/*
 * Names an expander by its type and its address with bit 0 cleared, so 0x41 reads 0x40.
 */
#include "device_names.h"

#include <cstdio>

#include "expander_addresses.h"

namespace bench {

std::string deviceName(std::uint8_t address)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%s 0x%02X", i2cbus::expanderTypeOf(address)->name, address & 0xFE);
    return text;
}

} // namespace bench
