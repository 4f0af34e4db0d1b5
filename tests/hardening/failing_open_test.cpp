// OPENCOM fails with an error code and the lines then do nothing: the program
// cannot tell, opens no second time, makes every line call, sees no device.
#include "hardening_test.h"
#include "modal_boxes.h"

TEST_F(HARDENING_SUITE, AFailedOpeningLooksLikeASuccessfulOne)
{
    ModalBoxes boxes;
    click(form->Button1);

    EXPECT_EQ(lineCalls(busLog()), "OPENCOM(com2:9600,N,8,1) DTR(1) RTS(1)");
    EXPECT_EQ(form->PortNumber, 2);
    EXPECT_FALSE(form->Button1->Enabled());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(HARDENING_SUITE, AReadMakesEveryLineCallAndFindsNoDevice)
{
    click(form->ButtonRead);

    // "Read data" writes 255 first; no device answers either cycle.
    const LineLog write
        = join({kStartSequence, sentBits(0x40), ackClock(10), sentBits(255), ackClock(10), kClosingSequence});
    const LineLog read = join({kStartSequence, sentBits(0x41), ackClock(10), receivedBits(std::vector<int>(8, 1)),
        kMasterNotAcknowledge, kClosingSequence});
    const auto lineSettings = [](const LineLog& log) { return countOf(log, "DTR(") + countOf(log, "RTS("); };
    EXPECT_EQ(countOf(busLog(), "OPENCOM("), 1);
    EXPECT_EQ(lineSettings(busLog()), 2 + lineSettings(write) + lineSettings(read)) << "opening, write, read";
    EXPECT_EQ(countOf(busLog(), "DSR()=1"), countOf(write, "DSR()=1") + countOf(read, "DSR()=1"));
    EXPECT_EQ(form->Edit1->Text(), "11111111 -> 255");
    EXPECT_EQ(form->StatusBar1->Text(), kUnacknowledgedRead);
}
