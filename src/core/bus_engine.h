// The I2C bus master on a serial port's handshake lines: SDA driven through
// DTR and sensed through DSR, SCL driven through RTS, paced by pauses of 1 ms.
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

    void BitDelay();
    int32_t SendByte(int32_t value);
    ReceivedByte ReceiveByte();
    int32_t BitsToValue(const std::string& bits);
    WriteResult WriteCycle(int32_t address, int32_t value);
    ReadResult ReadCycle(int32_t address);

private:
    void StartSequence();
    void ClosingSequence();

    LineOperations lines_;
    BusObserver& observer_;
};

} // namespace i2cbus
