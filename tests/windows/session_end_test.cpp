// The end of the session, as Windows announces it to the window
// (WM_QUERYENDSESSION, then WM_ENDSESSION), ends the program as the
// desktop's signals do: the loop is told to stop, a message box still open
// is closed, the window is not closed, so its close handler does not run.
// In a program of its own: the application object stays ended.
#include "modal_boxes.h"
#include "native_window.h"
#include "wait_bound.h"
#include "window_fixture.h"

TEST_F(WindowTest, TheSessionsEndStopsTheLoopAndClosesTheOpenBox)
{
    ModalBoxes boxes(kWaitBoundMs);
    HWND window = form->Widget()->Handle();
    LRESULT agreed = FALSE;
    boxes.onOpen = [&](const ShownBox&) {
        agreed = SendMessageW(window, WM_QUERYENDSESSION, 0, 0);
        SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    };
    bool answered = false;
    boxes.onAnswer = [&] { answered = true; };
    click(form->Button1);
    busLog().clear();

    Application->MessageBox("A box of a bus cycle", "Error", MB_OK);

    EXPECT_TRUE(agreed);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(answered) << "the session's end closed the box, not the test";
    EXPECT_TRUE(Application->Terminated());
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the loop is told to stop";
    EXPECT_TRUE(IsWindow(window));
    form->DTR(0);
    EXPECT_EQ(lineCalls(busLog()), "DTR(0)") << "the driver is still bound: no close handler ran";
}
