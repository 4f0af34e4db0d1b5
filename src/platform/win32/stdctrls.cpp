#include "stdctrls.h"

#include "back_end.h"
#include "native_window.h"
#include "radio_group.h"
#include "win32_text.h"

#include <commctrl.h>

namespace {

// A control that the dialog manager's Tab stops at.
constexpr DWORD kTabStop = WS_TABSTOP;

void SetWindowText(const TControl& control, const String& text)
{
    SetWindowTextW(control.Widget()->Handle(), Wide(text).c_str());
}

LRESULT Send(const TControl& control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageW(control.Widget()->Handle(), message, wParam, lParam);
}

} // namespace

TButtonControl::TButtonControl(NativeWidget* button) : TControl(button)
{
    button->onNotify = [this](WORD code) {
        if (code == BN_CLICKED) Click();
    };
}

String TButtonControl::Text() const
{
    return WindowText(Widget()->Handle());
}

void TButtonControl::SetText(const String& text)
{
    SetWindowText(*this, text);
}

TButton::TButton(NativeWidget* parent) : TButtonControl(new Win32Window(parent, L"BUTTON", BS_PUSHBUTTON | kTabStop)) {}

bool CheckableButton::Checked() const
{
    return Send(*this, BM_GETCHECK) == BST_CHECKED;
}

// A radio button's check takes its tab stop along, and a check set from code
// leaves its group mates unchecked, as a click does.
void CheckableButton::SetChecked(bool checked)
{
    Send(*this, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
    if (checked && IsRadioButton(Widget()->Handle())) UncheckGroupMates(Widget()->Handle());
}

TCheckBox::TCheckBox(NativeWidget* parent)
    : CheckableButton(new Win32Window(parent, L"BUTTON", BS_AUTOCHECKBOX | kTabStop))
{
}

// Only the checked one of a group of radio buttons is a tab stop; the
// system moves the stop with the check.
TRadioButton::TRadioButton(NativeWidget* parent)
    : CheckableButton(new Win32Window(parent, L"BUTTON", BS_AUTORADIOBUTTON))
{
}

TEdit::TEdit(NativeWidget* parent)
    : TControl(new Win32Window(parent, L"EDIT", ES_AUTOHSCROLL | kTabStop, WS_EX_CLIENTEDGE))
{
}

String TEdit::Text() const
{
    return WindowText(Widget()->Handle());
}

void TEdit::SetText(const String& text)
{
    SetWindowText(*this, text);
}

bool TEdit::SetProperty(const String& name, const PropertyValue& value)
{
    if (name != "ReadOnly") return TControl::SetProperty(name, value);
    Send(*this, EM_SETREADONLY, IsTrue(value));
    return true;
}

TComboBox::TComboBox(NativeWidget* parent)
    : TControl(new Win32Window(parent, L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | kTabStop))
{
    Widget()->listLines = 8;
}

String TComboBox::Text() const
{
    return WindowText(Widget()->Handle());
}

void TComboBox::SetText(const String& text)
{
    SetWindowText(*this, text);
}

int TComboBox::ItemIndex() const
{
    return static_cast<int>(Send(*this, CB_GETCURSEL));
}

bool TComboBox::SetProperty(const String& name, const PropertyValue& value)
{
    if (name == "DropDownCount") {
        Widget()->listLines = static_cast<int>(value.number);
        Place(*Widget(), PlaceOf(*Widget()));
    } else if (name == "Items.Strings") {
        const auto preset = Text();
        for (const auto& item : value.items) Send(*this, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        // The list starts with no item selected, showing what was there.
        Send(*this, CB_SETCURSEL, static_cast<WPARAM>(-1));
        SetText(preset);
    } else {
        return TControl::SetProperty(name, value);
    }
    return true;
}

namespace {

// As tall and wide as its caption in its font, keeping its top-left corner.
void FitToText(const TControl& label)
{
    HWND handle = label.Widget()->Handle();
    const auto text = Wide(WindowText(handle));
    HDC context = GetDC(handle);
    HGDIOBJ previous = SelectObject(context, label.Widget()->Font());
    RECT box{};
    DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(context, previous);
    ReleaseDC(handle, context);
    SetWindowPos(handle, nullptr, 0, 0, box.right, box.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

TLabel::TLabel(NativeWidget* parent) : TControl(new Win32Window(parent, L"STATIC", SS_LEFT | SS_NOPREFIX)) {}

String TLabel::Text() const
{
    return WindowText(Widget()->Handle());
}

void TLabel::SetText(const String& text)
{
    SetWindowText(*this, text);
    FitToText(*this);
}

bool TLabel::SetProperty(const String& name, const PropertyValue& value)
{
    const bool known = TControl::SetProperty(name, value);
    FitToText(*this);
    return known;
}
