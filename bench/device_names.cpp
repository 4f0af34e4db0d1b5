#include "device_names.h"

#include <cstdio>
#include <string_view>

#include <i2cbus/expander_addresses.h>

std::string deviceName(std::uint8_t address)
{
    const std::string_view type = i2cbus::expanderTypeOf(address)->name;
    char text[24];
    std::snprintf(text, sizeof(text), "%.*s 0x%02X", static_cast<int>(type.size()), type.data(), address & 0xFE);
    return text;
}
