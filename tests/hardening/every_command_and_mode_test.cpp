// Built into the program of every misbehaving driver: whatever the driver
// lacks or answers, every command and mode runs, cycles never overlap, and
// the only boxes are length messages, at most one per received byte.
#include "hardening_test.h"
#include "modal_boxes.h"

TEST_F(HARDENING_SUITE, EveryCommandAndModeRunsWithoutOverlapOrErrorReport)
{
    ModalBoxes boxes;
    scriptDsr({}, -1); // taken only by a driver that reads DSR from an open port
    form->Edit2->SetText("85");
    click(form->Button1);
    click(form->ButtonWrite);
    click(form->ButtonRead);
    runMode(form->CheckBoxCount, 1);
    const int pollingTicks = runMode(form->CheckBoxRead, 1);

    EXPECT_EQ(form->PortNumber, 2);
    EXPECT_FALSE(form->Button1->Enabled());
    for (const auto& box : boxes.shown()) EXPECT_EQ(box.title, "Data is longer than 8 bits") << box.text;
    EXPECT_LE(boxes.shown().size(), 1u + pollingTicks) << "more length messages than received bytes";
    expectNoOverlap();
}
