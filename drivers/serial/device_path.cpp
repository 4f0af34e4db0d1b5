#include "device_path.h"

#include "mode_text.h"

#include <cstdio>
#include <cstdlib>

namespace serialdriver {

// snprintf rather than std::to_string: the latter's inline digit table is a
// unique symbol, which would keep the library loaded after dlclose and so
// keep the port open.
std::string devicePathFor(unsigned port)
{
    char variable[32];
    std::snprintf(variable, sizeof variable, "I2CBUS_COM%u", port);
    if (const char* named = std::getenv(variable); named && *named) return named;
    char device[32];
    std::snprintf(device, sizeof device, "/dev/ttyS%u", port - 1);
    return device;
}

std::optional<std::string> devicePathOf(std::string_view modeText)
{
    const auto mode = parseModeText(modeText);
    if (!mode) return std::nullopt;
    return mode->port == 0 ? std::string(portName(modeText)) : devicePathFor(mode->port);
}

} // namespace serialdriver
