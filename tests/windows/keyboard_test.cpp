// The keys of the shown window as the program's loop hands them to the
// dialog manager: Tab walks the tab order, Alt with the underlined letter
// clicks, Space clicks the focused button, Enter and Escape do nothing.
#include "loop_message.h"
#include "native_window.h"
#include "wait_bound.h"
#include "window_driving.h"
#include "window_fixture.h"

#include <string>
#include <vector>

class KeyboardTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form->Show();
        ASSERT_TRUE(waitFor([this] { return focused() == "Button1"; }, kWaitBoundMs)) << "focused: " << focused();
    }

    // The control that has the focus, by its component's name; a drop-down
    // list's edit part counts as the list.
    static std::string focused()
    {
        for (HWND window = GetFocus(); window; window = GetParent(window)) {
            if (auto* control = Win32Window::Of(window); control && !control->name.empty()) return control->name;
        }
        return "(none)";
    }

    // Posts the key to the focused control and runs the loop until it has
    // handled everything it was given.
    static void press(WPARAM key, UINT message = WM_KEYDOWN)
    {
        HWND target = GetFocus();
        PostMessageW(target, message, key, 0);
        if (message == WM_KEYDOWN) PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
        MSG pending;
        while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) HandleLoopMessage(pending);
    }

    static std::vector<std::string> tabWalk(size_t steps)
    {
        std::vector<std::string> walk;
        for (size_t i = 0; i < steps; ++i) {
            press(VK_TAB);
            walk.push_back(focused());
        }
        return walk;
    }

    bool shown() const { return IsWindowVisible(form->Widget()->Handle()); }
};

TEST_F(KeyboardTest, TabWalksTheTabOrderPastTheFrameTheStatusBarAndTheUncheckedRadioButton)
{
    EXPECT_EQ(tabWalk(13),
        (std::vector<std::string>{"ButtonWrite", "Edit2", "RadioCom2", "BitBtn1", "ComboBox1", "ComboBox2", "Edit1",
            "ButtonRead", "CheckBoxCount", "CheckBoxRead", "Button1", "ButtonWrite", "Edit2"}));
}

TEST_F(KeyboardTest, TabPassesTheDisabledButtonAndEntersTheRadioButtonsAtTheCheckedOne)
{
    click(form->Button1);
    click(form->RadioCom1);
    ASSERT_EQ(focused(), "RadioCom1");
    EXPECT_EQ(tabWalk(12),
        (std::vector<std::string>{"BitBtn1", "ComboBox1", "ComboBox2", "Edit1", "ButtonRead", "CheckBoxCount",
            "CheckBoxRead", "ButtonWrite", "Edit2", "RadioCom1", "BitBtn1", "ComboBox1"}));
}

TEST_F(KeyboardTest, AltWithTheUnderlinedLetterClosesTheWindowAndReleasesTheDriver)
{
    press('x', WM_SYSCHAR);
    EXPECT_TRUE(shown()) << "no control is underlined x";
    press('c', WM_SYSCHAR);
    EXPECT_FALSE(shown());
    busLog().clear();
    form->DTR(0);
    EXPECT_TRUE(busLog().empty()) << "the close handler released the driver";
}

TEST_F(KeyboardTest, SpaceClicksTheFocusedButtonWhileEnterAndEscapeDoNothing)
{
    press(VK_RETURN);
    press(VK_ESCAPE);
    EXPECT_TRUE(busLog().empty());
    EXPECT_TRUE(shown());
    EXPECT_TRUE(form->Button1->Enabled());

    press(VK_SPACE);
    EXPECT_EQ(lineCalls(busLog()), "OPENCOM(com2:9600,N,8,1) DTR(1) RTS(1)");
    EXPECT_FALSE(form->Button1->Enabled());
    EXPECT_EQ(focused(), "ButtonWrite") << "the focus left the disabled button for the next one";
}
