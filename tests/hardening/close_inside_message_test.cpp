// Built into the programs whose driver reads DSR: the window is closed from
// inside the length message while polling runs. The library is released
// then, and the interrupted cycle must not call it afterwards.
#include "hardening_test.h"
#include "modal_boxes.h"
#include "wait_bound.h"

#include <QApplication>
#include <QTest>

TEST_F(HARDENING_SUITE, ClosingInsideALengthMessageWhilePollingCallsNothingAfterTheRelease)
{
    ModalBoxes boxes;
    boxes.onOpen = [this](const ShownBox&) {
        form->Close();
        markReleased();
    };
    scriptDsr({}, 32);
    click(form->CheckBoxRead);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !boxes.shown().empty() && !QApplication::activeModalWidget(); }, kWaitBoundMs));
    QTest::qWait(50); // whatever might still be due

    EXPECT_EQ(Probe("ProbeCallsAfterRelease"), 0);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(form->Edit1->Text(), "3232323232323232 -> 65535") << "the interrupted read still shows its bits";
    expectNoOverlap();
}
