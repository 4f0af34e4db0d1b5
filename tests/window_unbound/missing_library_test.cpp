// Built into a folder without port.dll: the message comes while the window is
// made, before it is shown, and all four entry references stay unbound.
#include "modal_boxes.h"
#include "window_fixture.h"

#include <QApplication>
#include <QWidget>

TEST(MissingLibrary, TheMessageComesOnceWhileTheWindowIsMade)
{
    ModalBoxes boxes;
    int visibleWindowsAtMessage = -1;
    boxes.onOpen = [&](const ShownBox&) {
        visibleWindowsAtMessage = 0;
        for (auto* window : QApplication::topLevelWidgets())
            visibleWindowsAtMessage += window->isVisible() && window != QApplication::activeModalWidget();
    };

    auto form = std::make_unique<TForm1>(Application);

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Can not load port.dll");
    EXPECT_EQ(boxes.shown()[0].title, "Error");
    EXPECT_FALSE(boxes.shown()[0].stopIcon);
    EXPECT_EQ(visibleWindowsAtMessage, 0);
    EXPECT_EQ(form->DriverModule, nullptr);
    EXPECT_FALSE(form->OPENCOM.bound() || form->DTR.bound() || form->RTS.bound() || form->DSR.bound());
}
