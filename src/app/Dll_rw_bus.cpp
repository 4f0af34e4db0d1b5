// The I2C bus engine: bytes on the two lines and whole cycles with their trace.
#include "Dll_rw.h"

#include "FlagScope.h"

void TForm1::BitDelay()
{
    Sleep(1);
}

void TForm1::SendByte(int32_t value)
{
    for (int32_t mask = 0x80; mask != 0; mask >>= 1) {
        if (value & mask) {
            DTR(1);
            StatusText += '1';
        } else {
            DTR(0);
            StatusText += '0';
        }
        RTS(1);
        BitDelay();
        RTS(0);
        BitDelay();
    }
    RTS(0);
    DTR(1); // released for the device's acknowledge
    BitDelay();
    RTS(1);
    StatusText += "ACK";
    int32_t count = 0;
    while (DSR() != 0 && ++count < 10) {}
    StatusText += "->c =" + IntToStr(count) + "<-";
    DTR(1);
    RTS(0);
    BitDelay();
}

void TForm1::ReceiveByte()
{
    String bits;
    RTS(0);
    for (int bit = 0; bit < 8; ++bit) {
        RTS(1);
        BitDelay();
        bits += IntToStr(DSR());
        RTS(0);
        BitDelay();
    }
    // The master's not-acknowledge ends the read.
    RTS(0);
    DTR(1);
    RTS(1);
    BitDelay();
    RTS(0);
    const int32_t value = BitsToValue(bits);
    Edit1->SetText(bits + " -> " + IntToStr(value));
}

// Eight "0"/"1" characters are the byte, most significant first. Any other
// text still gives a defined number: every character but "0" counts as a one
// bit, and bits beyond 32 fall off the top.
int32_t TForm1::BitsToValue(const String& bits)
{
    if (bits.size() > 8) Application->MessageBox("Error", "Data is longer than 8 bits", MB_OK);
    uint32_t value = 0;
    for (char c : bits) value = value << 1 | (c != '0' ? 1u : 0u);
    return static_cast<int32_t>(value);
}

void TForm1::StartSequence()
{
    DTR(0);
    BitDelay();
    RTS(0);
    BitDelay();
}

// The clock rises while the data line is already high; no stop edge is made.
void TForm1::ClosingSequence()
{
    RTS(1);
    BitDelay();
    DTR(1);
}

void TForm1::WriteCycle(int32_t address, int32_t value)
{
    const TFlagScope cycle(BusCycleRunning);
    StartSequence();
    StatusText = "Start";
    SendByte(address);
    StatusText += "Adr:";
    SendByte(value);
    StatusText += "Data:";
    ClosingSequence();
    StatusText += "Ende";
    StatusBar1->SetText(StatusText);
}

void TForm1::ReadCycle(int32_t address)
{
    const TFlagScope cycle(BusCycleRunning);
    StartSequence();
    StatusText = "Start";
    SendByte(address + 1);
    StatusText += "Adr:";
    ReceiveByte();
    StatusText += "Dataread";
    ClosingSequence();
    StatusText += "Ende";
    StatusBar1->SetText(StatusText);
}
