// The window with no line driver at all, or with one that lacks exports:
// a message at start, and afterwards nothing crashes whatever is pressed.
#include "modal_boxes.h"
#include "window_fixture.h"

class UnboundDriver : public WindowTest {
protected:
    ModalBoxes boxes; // made before the window, for the message at start
};

TEST_F(UnboundDriver, EveryCommandAndModeRunsOnWhatIsBound)
{
    click(form->Button1);
    click(form->ButtonWrite);
    click(form->ButtonRead);
    click(form->CheckBoxCount);
    form->Timer1Timer(form->Timer1);
    click(form->CheckBoxRead);
    form->Timer1Timer(form->Timer1);
    click(form->CheckBoxRead);

    EXPECT_EQ(boxes.shown().size(), form->DriverModule ? 0u : 1u) << "only the message at start";
    EXPECT_EQ(form->PortNumber, 2);
    // Whatever DSR is missing reads as a released line: no acknowledge, all ones.
    if (!GetProcAddress(form->DriverModule, "DSR")) {
        EXPECT_EQ(form->Edit1->Text(), "11111111 -> 255");
        EXPECT_EQ(form->StatusBar1->Text(), "Start01000001ACK->c =10<-Adr:DatareadEnde");
    }
    form->Close();
}
