// How the simulator's values show in a failed comparison: as its log shows
// them, not as bytes.
#pragma once

#include <cstdio>
#include <ostream>

#include "core/bus_event.h"
#include "core/pcf8574.h"

namespace i2csim {

inline void PrintTo(const BusEvent& event, std::ostream* out)
{
    *out << formatEvent(event).data();
}

inline void PrintTo(const DeviceSetup& device, std::ostream* out)
{
    char text[40];
    std::snprintf(text, sizeof(text), "device 0x%02X, outside 0x%02X", device.address, device.outside);
    *out << text;
}

} // namespace i2csim
