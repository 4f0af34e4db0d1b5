/*
 * Makes the form's top-level window and handles the messages that give it a dialog's behaviour.
 * The window class is registered once, on first use. WM_CLOSE asks CloseRequested and only hides
 * the window when accepted; WM_SIZE goes to Resized, and a real end of session runs sessionEnded.
 * Hints become tooltips at the first Show after a hint is set, one tip for the form and one for
 * each child it has then, all with the same text.
 */
#include "form_window.h"

#include "program_resources.h"
#include "win32_text.h"

#include <commctrl.h>

// Empty until the application sets it; then WM_ENDSESSION runs it.
std::function<void()> FormWindow::sessionEnded;

namespace {

const wchar_t* FormClass()
{
    static constexpr wchar_t kName[] = L"I2cBusCheckForm";
    // The lambda runs only once, on the first call.
    static const ATOM registered = [] {
        WNDCLASSEXW form{};
        form.cbSize = sizeof form;
        form.lpfnWndProc = Win32Window::FormProcedure;
        form.hInstance = GetModuleHandleW(nullptr);
        form.hIcon = ProgramIcon();
        form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        // A system colour index plus one serves as the class's background brush.
        form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        form.lpszClassName = kName;
        return RegisterClassExW(&form);
    }();
    static_cast<void>(registered);
    return kName;
}

} // namespace

FormWindow::FormWindow() : Win32Window(FormClass(), kStyle) {}

FormWindow::~FormWindow()
{
    // The tooltip window is a separate popup, so it is destroyed here with the form.
    if (tips_) DestroyWindow(tips_);
}

void FormWindow::SetHint(const String& hint)
{
    hint_ = Wide(hint);
}

void FormWindow::Show()
{
    ShowHints();
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
}

void FormWindow::ShowHints()
{
    // Without a hint there are no tips; once made, they are not made again.
    if (hint_.empty() || tips_) return;
    tips_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    AddTip(Handle());
    EnumChildWindows(Handle(), AddChildTip, reinterpret_cast<LPARAM>(this));
}

BOOL CALLBACK FormWindow::AddChildTip(HWND child, LPARAM window)
{
    // The LPARAM carries the form that EnumChildWindows was started for.
    reinterpret_cast<FormWindow*>(window)->AddTip(child);
    return TRUE;
}

void FormWindow::AddTip(HWND tool)
{
    TOOLINFOW tip{};
    tip.cbSize = TTTOOLINFOW_V2_SIZE;
    // With TTF_IDISHWND, uId is the tool's window handle; TTF_SUBCLASS lets the tooltip watch that
    // window's mouse messages itself.
    tip.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tip.hwnd = Handle();
    tip.uId = reinterpret_cast<UINT_PTR>(tool);
    tip.lpszText = hint_.data();
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
}

std::optional<LRESULT> FormWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE: {
        bool accept = true;
        // accept starts true and the form may clear it; an accepted close only hides the window.
        CloseRequested(accept);
        if (accept) ShowWindow(Handle(), SW_HIDE);
        return 0;
    }
    case WM_SIZE:
        Resized();
        return 0;
    // The focus comes back where it was when the window is active again, to
    // the first control at first, as in a dialog.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            // Only a focus inside this form is remembered.
            if (IsChild(Handle(), GetFocus())) focus_ = GetFocus();
        } else {
            // A remembered control that is gone or disabled gives way to the first tab stop.
            SetFocus(focus_ && IsWindow(focus_) && IsWindowEnabled(focus_)
                    ? focus_
                    : GetNextDlgTabItem(Handle(), nullptr, FALSE));
        }
        return 0;
    case WM_QUERYENDSESSION:
        // The form never holds the session's end back.
        return TRUE;
    case WM_ENDSESSION:
        // A zero wParam means the end was cancelled, so nothing runs.
        if (wParam && sessionEnded) sessionEnded();
        return 0;
    default:
        return Win32Window::Receive(message, wParam, lParam);
    }
}
