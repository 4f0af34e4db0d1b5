// The window as it is created, and what it shows before anyone acts.
#include "window_driving.h"
#include "window_fixture.h"

// Creating the window makes no line call; the port opens only with a command, and until then
// PortNumber is 0.
TEST_F(WindowTest, StartsIdleWithTheLayoutsTextsAndNoLineCall)
{
    EXPECT_TRUE(busLog().empty());
    EXPECT_EQ(form->Text(), "I2C bus check");
    EXPECT_TRUE(form->RadioCom2->Checked());
    EXPECT_FALSE(form->RadioCom1->Checked());
    EXPECT_EQ(form->Edit2->Text(), "0");
    EXPECT_EQ(form->Edit1->Text(), "EditRead");
    EXPECT_EQ(form->StatusBar1->Text(), "");
    EXPECT_EQ(form->BitBtn1->Text(), "S&chließen");
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 1);
    EXPECT_EQ(form->PortNumber, 0);
    EXPECT_EQ(form->ShiftValue, 0);
    EXPECT_NE(form->DriverModule, nullptr);
    EXPECT_EQ(windowIconSizes(form.get()), (std::vector<std::pair<int, int>>{{32, 32}})) << "the program's icon";
}

// After the port is opened, BitBtn1's close handler releases the driver. A later DTR then logs
// nothing, and DSR answers 1.
TEST_F(WindowTest, TheCloseButtonRunsTheCloseHandlerWhichReleasesTheDriver)
{
    click(form->Button1);
    busLog().clear();
    click(form->BitBtn1);
    form->DTR(0);
    EXPECT_EQ(form->DSR(), 1) << "a released driver reads as a released line";
    EXPECT_TRUE(busLog().empty());
}
