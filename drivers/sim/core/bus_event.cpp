/*
 * Writes one bus event into a fixed 32-character buffer, e.g. an acknowledged write of 0x55 to
 * 0x40 gives "WRITE 0x40 0x55 ACK". snprintf cuts an over-long line and keeps it zero-terminated.
 */
#include "core/bus_event.h"

#include <cstdio>

namespace i2csim {

EventLine formatEvent(const BusEvent& event)
{
    // Zero-filled, so a kind not in the switch yields an empty line.
    EventLine line{};
    const char* ack = event.ack ? "ACK" : "NACK";
    switch (event.kind) {
    case BusEvent::Kind::Start:
        std::snprintf(line.data(), line.size(), "START");
        break;
    case BusEvent::Kind::Stop:
        std::snprintf(line.data(), line.size(), "STOP");
        break;
    case BusEvent::Kind::Address:
        std::snprintf(
            line.data(), line.size(), "ADDRESS 0x%02X %c %s", event.address, (event.address & 1) ? 'R' : 'W', ack);
        break;
    case BusEvent::Kind::Write:
    case BusEvent::Kind::Read:
        std::snprintf(line.data(), line.size(), "%s 0x%02X 0x%02X %s",
            event.kind == BusEvent::Kind::Read ? "READ" : "WRITE", event.address, event.data, ack);
        break;
    case BusEvent::Kind::Outputs:
        std::snprintf(line.data(), line.size(), "OUTPUTS 0x%02X 0x%02X", event.address, event.data);
        break;
    }
    return line;
}

} // namespace i2csim
