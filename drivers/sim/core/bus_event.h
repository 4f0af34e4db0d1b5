#pragma once

#include <array>
#include <cstdint>

namespace i2csim {

// A transaction-level event of the bus, as the log shows it.
struct BusEvent {
    enum class Kind : std::uint8_t { Start, Stop, Address, Write, Read, Outputs };
    Kind kind = Kind::Start;
    std::uint8_t address = 0; // the address byte as sent, R/W in bit 0; Outputs: the device's
    std::uint8_t data = 0; // Write, Read: the byte; Outputs: the new latch
    bool ack = false; // Address, Write, Read: SDA was low on the 9th clock
    bool operator==(const BusEvent&) const = default;
};

using EventLine = std::array<char, 32>;

// The event's log line, zero-terminated, without a line end.
EventLine formatEvent(const BusEvent& event);

class BusObserver {
public:
    virtual void onBusEvent(const BusEvent& event) = 0;

protected:
    ~BusObserver() = default;
};

} // namespace i2csim
