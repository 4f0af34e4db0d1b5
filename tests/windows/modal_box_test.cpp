// The program's message box is Windows' own and modal to the program: while
// it is open the window takes no clicks and no keys, as on the desktop.
#include "modal_boxes.h"
#include "native_window.h"
#include "window_fixture.h"

TEST_F(WindowTest, AnOpenBoxKeepsTheWindowFromTakingInputUntilItIsAnswered)
{
    form->Show();
    HWND window = form->Widget()->Handle();
    ModalBoxes boxes;
    bool enabledWhileOpen = true;
    boxes.onOpen = [&](const ShownBox&) { enabledWhileOpen = IsWindowEnabled(window); };

    Application->MessageBox("A box of a bus cycle", "Error", MB_OK);

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(window));
}
