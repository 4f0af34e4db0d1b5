// The four exports of port.dll for a serial port.
#include "linedriver/port_dll.h"
#include "serial_port.h"

using namespace serialdriver;

namespace {
// A static object, so unloading the library closes the port.
SerialPort port;
} // namespace

extern "C" {

PORTDLL_EXPORT int32_t PORTDLL_CALL OPENCOM(const char* mode)
{
    return port.open(mode ? mode : "") ? 1 : 0;
}

PORTDLL_EXPORT int32_t PORTDLL_CALL DTR(int32_t level)
{
    return port.setLine(ModemLine::Dtr, level != 0) ? 1 : 0;
}

PORTDLL_EXPORT int32_t PORTDLL_CALL RTS(int32_t level)
{
    return port.setLine(ModemLine::Rts, level != 0) ? 1 : 0;
}

PORTDLL_EXPORT int32_t PORTDLL_CALL DSR(void)
{
    return port.dsr();
}
}
