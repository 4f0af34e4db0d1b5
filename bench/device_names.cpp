#include "device_names.h"

#include <cstdio>

std::string deviceName(std::uint8_t address)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%s 0x%02X", address >= 0x70 ? "PCF8574A" : "PCF8574", address & 0xFE);
    return text;
}
