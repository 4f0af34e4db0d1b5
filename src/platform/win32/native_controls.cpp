// The controls as Win32 controls, the timer as SetTimer's.
#include "back_end.h"
#include "native_timer.h"
#include "native_window.h"
#include "radio_group.h"
#include "win32_text.h"
#include "xpm_image.h"

#include <commctrl.h>

#include "close_glyph.xpm"

namespace {

// A control that the dialog manager's Tab stops at; of a group of radio
// buttons only the checked one is, and the system moves the stop with the
// check.
constexpr DWORD kTabStop = WS_TABSTOP;

// A drop-down list opens over 8 lines unless its description says otherwise.
constexpr int kListLines = 8;

Win32Window* MakeWin32Control(Win32Window* parent, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
        return new Win32Window(parent, L"BUTTON", BS_PUSHBUTTON | kTabStop);
    case ControlKind::CheckBox:
        return new Win32Window(parent, L"BUTTON", BS_AUTOCHECKBOX | kTabStop);
    case ControlKind::RadioButton:
        return new Win32Window(parent, L"BUTTON", BS_AUTORADIOBUTTON);
    case ControlKind::Edit:
        return new Win32Window(parent, L"EDIT", ES_AUTOHSCROLL | kTabStop, WS_EX_CLIENTEDGE);
    case ControlKind::ComboBox: {
        auto* list = new Win32Window(parent, L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | kTabStop);
        list->listLines = kListLines;
        return list;
    }
    case ControlKind::Label:
        return new Win32Window(parent, L"STATIC", SS_LEFT | SS_NOPREFIX);
    case ControlKind::GroupBox:
        return new Win32Window(parent, L"BUTTON", BS_GROUPBOX);
    case ControlKind::StatusBar:
        // Placed by the form at the height its description gives; its one
        // part spans it and draws the text itself, one repaint a text.
        return new Win32Window(
            parent, STATUSCLASSNAMEW, SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER);
    }
    return nullptr;
}

LRESULT Send(const Win32Window& control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageW(control.Handle(), message, wParam, lParam);
}

} // namespace

Win32Window* MakeControl(Win32Window* parent, ControlKind kind)
{
    return MakeWin32Control(parent, kind);
}

Win32Object* ObjectOf(Win32Window* widget)
{
    return widget;
}

void SetNativeName(Win32Object& object, const String& name)
{
    object.name = name;
}

String TextOf(const Win32Window& widget)
{
    return WindowText(widget.Handle());
}

// The same text again changes nothing: no repaint, which the modes would
// ask for every cycle, and the caret and selection stay where they are.
void SetTextOf(Win32Window& widget, const String& text)
{
    if (TextOf(widget) != text) SetWindowTextW(widget.Handle(), Wide(text).c_str());
}

bool IsEnabled(const Win32Window& widget)
{
    return IsWindowEnabled(widget.Handle());
}

void SetEnabledOf(Win32Window& widget, bool enabled)
{
    HWND control = widget.Handle();
    // A disabled control that kept the focus would leave the keyboard nowhere.
    if (!enabled && GetFocus() == control) {
        if (HWND next = GetNextDlgTabItem(GetAncestor(control, GA_ROOT), control, FALSE)) SetFocus(next);
    }
    EnableWindow(control, enabled);
}

bool IsChecked(const Win32Window& button)
{
    return Send(button, BM_GETCHECK) == BST_CHECKED;
}

// A radio button's check takes its tab stop along.
void SetCheckedOf(Win32Window& button, bool checked)
{
    Send(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
    if (checked && IsRadioButton(button.Handle())) UncheckGroupMates(button.Handle());
}

void OnClick(Win32Window& button, std::function<void()> click)
{
    button.onNotify = [click = std::move(click)](WORD code) {
        if (code == BN_CLICKED) click();
    };
}

void SetReadOnly(Win32Window& edit, bool readOnly)
{
    Send(edit, EM_SETREADONLY, readOnly);
}

void SetItems(Win32Window& list, const std::vector<String>& items)
{
    const auto preset = TextOf(list);
    for (const auto& item : items) Send(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
    Send(list, CB_SETCURSEL, static_cast<WPARAM>(-1));
    SetTextOf(list, preset);
}

int SelectedItem(const Win32Window& list)
{
    return static_cast<int>(Send(list, CB_GETCURSEL));
}

void SetListLines(Win32Window& list, int lines)
{
    list.listLines = lines;
    Place(list, PlaceOf(list));
}

void FitToText(Win32Window& label)
{
    HWND handle = label.Handle();
    const auto text = Wide(WindowText(handle));
    HDC context = GetDC(handle);
    HGDIOBJ previous = SelectObject(context, label.Font());
    RECT box{};
    DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(context, previous);
    ReleaseDC(handle, context);
    SetWindowPos(handle, nullptr, 0, 0, box.right, box.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// A push button with its glyph left of its caption, both centred.
void DrawGlyphButton(const DRAWITEMSTRUCT& item, const XpmImage& glyph)
{
    HDC context = item.hDC;
    RECT box = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    DrawFrameControl(context, &box, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    const auto caption = Wide(WindowText(item.hwndItem));
    HGDIOBJ previousFont = SelectObject(context, Win32Window::Of(item.hwndItem)->Font());
    RECT text{};
    DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CALCRECT | DT_SINGLELINE);
    constexpr int kGap = 4;
    const int shift = pushed ? 1 : 0;
    const int left = (box.left + box.right - (glyph.width + kGap + text.right)) / 2 + shift;
    DrawXpm(context, glyph, left, (box.top + box.bottom - glyph.height) / 2 + shift);
    OffsetRect(&text, left + glyph.width + kGap, (box.top + box.bottom - text.bottom) / 2 + shift);
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, GetSysColor(item.itemState & ODS_DISABLED ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &text,
        DT_SINGLELINE | (item.itemState & ODS_NOACCEL ? DT_HIDEPREFIX : 0));
    SelectObject(context, previousFont);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        InflateRect(&box, -4, -4);
        DrawFocusRect(context, &box);
    }
}

} // namespace

void ShowCloseGlyph(Win32Window& button)
{
    static const XpmImage glyph = ReadXpm({std::begin(close_glyph_xpm), std::end(close_glyph_xpm)});
    HWND handle = button.Handle();
    SetWindowLongPtrW(handle, GWL_STYLE, (GetWindowLongPtrW(handle, GWL_STYLE) & ~BS_TYPEMASK) | BS_OWNERDRAW);
    button.onDraw = [](const DRAWITEMSTRUCT& item) { DrawGlyphButton(item, glyph); };
    InvalidateRect(handle, nullptr, TRUE);
}

namespace {

Win32Timer& Timer(const Win32Object& timer)
{
    return const_cast<Win32Timer&>(static_cast<const Win32Timer&>(timer));
}

} // namespace

Win32Object* MakeTimer(Win32Window* window, std::function<void()> tick)
{
    auto* timer = new Win32Timer(window);
    timer->onTick = std::move(tick);
    return timer;
}

bool IsActive(const Win32Object& timer)
{
    return Timer(timer).Active();
}

void SetActive(Win32Object& timer, bool active)
{
    Timer(timer).SetActive(active);
}

int IntervalOf(const Win32Object& timer)
{
    return Timer(timer).Interval();
}

void SetIntervalOf(Win32Object& timer, int milliseconds)
{
    Timer(timer).SetInterval(milliseconds);
}
