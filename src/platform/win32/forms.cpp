/*
 * TForm on Win32: its window is a FormWindow whose close and resize hooks are passed to the TForm
 * by a nested class. Free functions show, close, find and destroy form windows, place them and set
 * their hint and tab order. Positions and sizes go through Scaled and Unscaled, so callers work in
 * the form's own units and the system in screen pixels.
 */
#include "forms.h"

#include "back_end.h"
#include "form_window.h"
#include "program_resources.h"
#include "radio_group.h"
#include "win32_text.h"

class TForm::Window : public FormWindow {
public:
    explicit Window(TForm& form) : form_(form) {}

protected:
    void CloseRequested(bool& accept) override { form_.CloseRequested(accept); }
    void Resized() override { form_.Resized(); }

private:
    TForm& form_;
};

TForm::TForm(TComponent*) : TControl(new Window(*this)) {}

namespace {

FormWindow& Form(Win32Window& window)
{
    // Only form windows are passed here.
    return static_cast<FormWindow&>(window);
}

} // namespace

void Show(Win32Window& window)
{
    Form(window).Show();
}

void RequestClose(Win32Window& window)
{
    // SendMessageW runs CloseRequested before returning, the same way as the title bar's close.
    SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
}

Win32Window& WindowOf(Win32Window& widget)
{
    // GA_ROOT gives the top-level window that the control sits in.
    return *Win32Window::Of(GetAncestor(widget.Handle(), GA_ROOT));
}

void Destroy(Win32Window* window)
{
    delete window;
}

NativeBounds WindowPlaceOf(const Win32Window& window)
{
    RECT frame, client;
    GetWindowRect(window.Handle(), &frame);
    GetClientRect(window.Handle(), &client);
    // The position is the frame's, but the size is the client area's, the one that
    // ResizeClientArea takes.
    return {Unscaled(frame.left), Unscaled(frame.top), Unscaled(client.right), Unscaled(client.bottom)};
}

void MoveWindowFrame(Win32Window& window, int left, int top)
{
    SetWindowPos(window.Handle(), nullptr, Scaled(left), Scaled(top), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ResizeClientArea(Win32Window& window, int width, int height)
{
    RECT frame{0, 0, Scaled(width), Scaled(height)};
    // The client size grows by the border and title bar of kStyle, without a menu, to the window
    // size that SetWindowPos needs.
    AdjustWindowRectEx(&frame, FormWindow::kStyle, FALSE, 0);
    SetWindowPos(window.Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetHint(Win32Window& window, const String& hint)
{
    Form(window).SetHint(hint);
}

std::optional<String> ResourceText(const String& resource)
{
    return ProgramResource(resource);
}

// The dialog manager walks the controls in the order of their windows; radio
// buttons next to each other are one group, which Tab enters at the checked one.
void ChainTabOrder(Win32Window& before, Win32Window& after)
{
    // Putting after just behind before in the window order also puts it next in the tab order.
    SetWindowPos(after.Handle(), before.Handle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Without WS_GROUP, after joins the radio group that before belongs to.
    if (IsRadioButton(before.Handle()) && IsRadioButton(after.Handle()))
        SetWindowLongPtrW(after.Handle(), GWL_STYLE, GetWindowLongPtrW(after.Handle(), GWL_STYLE) & ~WS_GROUP);
}
