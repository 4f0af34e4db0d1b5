// The I2C bus master on a serial port's handshake lines: SDA driven through
// DTR and sensed through DSR, SCL driven through RTS, paced by pauses of 1 ms.
//
// Each sequence below states the levels it expects and leaves, as "SCL, SDA";
// SDA is the level the master drives (DTR), which a device may still pull low.
// A cycle starts and ends with both high, and between its sequences the
// clock is low: the data line only changes while SCL is low, except at START.
#pragma once

#include "bus_observer.h"
#include "line_operations.h"

#include <cstdint>
#include <string>
#include <utility>

namespace i2cbus {

// An acknowledge count is what the trace shows after "c =" (acknowledge.h).
struct WriteResult {
    int32_t addressCount;
    int32_t dataCount;
    bool operator==(const WriteResult&) const = default;
};

struct ReceivedByte {
    std::string bits; // one DSR reading in decimal per bit, first bit first
    int32_t value;
    bool operator==(const ReceivedByte&) const = default;
};

struct ReadResult {
    int32_t addressCount;
    std::string bits;
    int32_t value;
    bool operator==(const ReadResult&) const = default;
};

class BusEngine {
public:
    BusEngine(LineOperations lines, BusObserver& observer) : lines_(std::move(lines)), observer_(observer) {}
    // Its operations and observer are usually parts of its owner.
    BusEngine(const BusEngine&) = delete;
    BusEngine& operator=(const BusEngine&) = delete;

    // The trace of the cycle under way, or of the last one.
    std::string StatusText;

    // One pause; the lines stay as they are.
    void BitDelay();
    // Expects SCL low. Clocks out the eight bits of `value`, most significant
    // first, releases SDA and raises SCL for the ninth clock, then reads DSR
    // until the device pulls SDA low or kAcknowledgeLimit readings saw it
    // high. Leaves SCL low, SDA released (high).
    // Returns the acknowledge count (acknowledge.h): 0 for an acknowledge at
    // the first reading, kAcknowledgeLimit for none.
    int32_t SendByte(int32_t value);
    // Expects SCL low, SDA released: the device drives it. Reads eight bits,
    // each with SCL high, then answers with a not-acknowledge (SDA left high
    // on the ninth clock) so that the device lets go. Leaves SCL low, SDA
    // released. Returns the bits as read and their value.
    ReceivedByte ReceiveByte();
    // Lines untouched. The value of "0"/"1" text, first character highest.
    int32_t BitsToValue(const std::string& bits);
    // Expects SCL high, SDA high; START, address, data, closing. Leaves both
    // high. Returns both acknowledge counts.
    WriteResult WriteCycle(int32_t address, int32_t value);
    // Expects SCL high, SDA high; START, address + 1 (the read form), one
    // received byte, closing. Leaves both high. Returns the address's
    // acknowledge count and the byte.
    ReadResult ReadCycle(int32_t address);

private:
    // Expects SCL high, SDA high. SDA falls while SCL is high (START, or a
    // repeated START after a cycle without STOP), then SCL falls. Leaves
    // SCL low, SDA low.
    void StartSequence();
    // Expects SCL low, SDA released. SCL rises, then SDA is driven high,
    // which it already is: no STOP edge. Leaves SCL high, SDA high.
    void ClosingSequence();

    LineOperations lines_;
    BusObserver& observer_;
};

} // namespace i2cbus
