// A driver with DTR only: no port is opened and the clock never moves, DSR
// reads as a released line, and DTR gets exactly the data line's levels.
#include "hardening_test.h"

#include <string>

namespace {

std::string bits(int byte)
{
    std::string calls;
    for (int mask = 0x80; mask != 0; mask >>= 1) calls += byte & mask ? " DTR(1)" : " DTR(0)";
    return calls;
}

// The bits, then released for the acknowledge and set high again after it.
std::string sentByte(int byte)
{
    return bits(byte) + " DTR(1) DTR(1)";
}

const std::string kOpening = "DTR(1) ";
const std::string kStart = "DTR(0)";
const std::string kClosing = " DTR(1)";
const std::string kNotAcknowledge = " DTR(1)";

std::string WriteCycle(int address, int value)
{
    return kStart + sentByte(address) + sentByte(value) + kClosing;
}

} // namespace

TEST_F(HARDENING_SUITE, AWriteDrivesTheDataLineWithItsBits)
{
    form->Edit2->SetText("85");
    click(form->ButtonWrite);

    EXPECT_EQ(lineCalls(busLog()), kOpening + WriteCycle(0x40, 85));
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000000ACK->c =10<-Adr:01010101ACK->c =10<-Data:Ende");
}

TEST_F(HARDENING_SUITE, AReadGetsTheReleasedLineForEveryBit)
{
    click(form->ButtonRead);

    EXPECT_EQ(lineCalls(busLog()),
        kOpening + WriteCycle(0x40, 255) + " " + kStart + sentByte(0x41) + kNotAcknowledge + kClosing);
    EXPECT_EQ(form->Edit1->Text(), "11111111 -> 255");
    EXPECT_EQ(form->StatusBar1->Text(), kUnacknowledgedRead);
}
