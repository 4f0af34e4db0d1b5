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

    EXPECT_EQ(countOf(busLog(), "OPENCOM("), 1);
    EXPECT_EQ(countOf(busLog(), "DTR(") + countOf(busLog(), "RTS("), 2 + 62 + 54) << "opening, write, read";
    EXPECT_EQ(countOf(busLog(), "DSR()=1"), 20 + 18);
    EXPECT_EQ(form->Edit1->Text(), "11111111 -> 255");
    EXPECT_EQ(form->StatusBar1->Text(), kUnacknowledgedRead);
}
