// The I2C bus master on a serial port's handshake lines: SDA driven through
// DTR and sensed through DSR, SCL driven through RTS, paced by pauses of 1 ms.
#pragma once

#include "bus_observer.h"
#include "line_operations.h"

#include <cstdint>
#include <string>
#include <utility>

// An acknowledge count is what the trace shows after "c =" (acknowledge.h).
struct TWriteResult {
    int32_t AddressCount;
    int32_t DataCount;
    bool operator==(const TWriteResult&) const = default;
};

struct TReceivedByte {
    std::string Bits; // one DSR reading in decimal per bit, first bit first
    int32_t Value;
    bool operator==(const TReceivedByte&) const = default;
};

struct TReadResult {
    int32_t AddressCount;
    std::string Bits;
    int32_t Value;
    bool operator==(const TReadResult&) const = default;
};

class TBusEngine {
public:
    TBusEngine(TLineOperations lines, TBusObserver& observer) : lines_(std::move(lines)), observer_(observer) {}
    // Its operations and observer are usually parts of its owner.
    TBusEngine(const TBusEngine&) = delete;
    TBusEngine& operator=(const TBusEngine&) = delete;

    // The trace of the cycle under way, or of the last one.
    std::string StatusText;

    void BitDelay();
    int32_t SendByte(int32_t value);
    TReceivedByte ReceiveByte();
    int32_t BitsToValue(const std::string& bits);
    TWriteResult WriteCycle(int32_t address, int32_t value);
    TReadResult ReadCycle(int32_t address);

private:
    void StartSequence();
    void ClosingSequence();

    TLineOperations lines_;
    TBusObserver& observer_;
};
