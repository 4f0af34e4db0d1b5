#include "bus_engine.h"

#include "acknowledge.h"
#include "read_display.h"

namespace i2cbus {

void BusEngine::BitDelay()
{
    lines_.pause();
}

int32_t BusEngine::SendByte(int32_t value)
{
    for (int32_t mask = 0x80; mask != 0; mask >>= 1) {
        if (value & mask) {
            lines_.DTR(1);
            StatusText += '1';
        } else {
            lines_.DTR(0);
            StatusText += '0';
        }
        lines_.RTS(1);
        BitDelay();
        lines_.RTS(0);
        BitDelay();
    }
    lines_.RTS(0);
    lines_.DTR(1); // released for the device's acknowledge
    BitDelay();
    lines_.RTS(1);
    StatusText += "ACK";
    int32_t count = 0;
    while (lines_.DSR() != 0 && ++count < i2cbus::kAcknowledgeLimit) {}
    StatusText += "->c =" + std::to_string(count) + "<-";
    lines_.DTR(1);
    lines_.RTS(0);
    BitDelay();
    return count;
}

ReceivedByte BusEngine::ReceiveByte()
{
    std::string bits;
    lines_.RTS(0);
    for (int bit = 0; bit < 8; ++bit) {
        lines_.RTS(1);
        BitDelay();
        bits += std::to_string(lines_.DSR());
        lines_.RTS(0);
        BitDelay();
    }
    // The master's not-acknowledge ends the read.
    lines_.RTS(0);
    lines_.DTR(1);
    lines_.RTS(1);
    BitDelay();
    lines_.RTS(0);
    const int32_t value = BitsToValue(bits);
    observer_.ShowReadDisplay(i2cbus::readDisplayText(bits, value));
    return {bits, value};
}

// Eight "0"/"1" characters are the byte, most significant first. Any other
// text still gives a defined number: every character but "0" counts as a one
// bit, and bits beyond 32 fall off the top.
int32_t BusEngine::BitsToValue(const std::string& bits)
{
    if (bits.size() > 8) observer_.ShowProblem("Data is longer than 8 bits");
    uint32_t value = 0;
    for (char c : bits) value = value << 1 | (c != '0' ? 1u : 0u);
    return static_cast<int32_t>(value);
}

void BusEngine::StartSequence()
{
    lines_.DTR(0);
    BitDelay();
    lines_.RTS(0);
    BitDelay();
}

// The clock rises while the data line is already high; no stop edge is made.
void BusEngine::ClosingSequence()
{
    lines_.RTS(1);
    BitDelay();
    lines_.DTR(1);
}

WriteResult BusEngine::WriteCycle(int32_t address, int32_t value)
{
    StartSequence();
    StatusText = "Start";
    const int32_t addressCount = SendByte(address);
    StatusText += "Adr:";
    const int32_t dataCount = SendByte(value);
    StatusText += "Data:";
    ClosingSequence();
    StatusText += "Ende";
    observer_.ShowTrace(StatusText);
    return {addressCount, dataCount};
}

ReadResult BusEngine::ReadCycle(int32_t address)
{
    StartSequence();
    StatusText = "Start";
    const int32_t addressCount = SendByte(address + 1);
    StatusText += "Adr:";
    ReceivedByte received = ReceiveByte();
    StatusText += "Dataread";
    ClosingSequence();
    StatusText += "Ende";
    observer_.ShowTrace(StatusText);
    return {addressCount, std::move(received.bits), received.value};
}

} // namespace i2cbus
