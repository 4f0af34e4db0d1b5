// The properties and events that every back end reads alike.
#include "extctrls.h"

#include <utility>

bool TControl::SetOtherProperty(const String& name, const PropertyValue& value)
{
    if (name == "Caption" || name == "Text")
        SetText(value.text);
    else if (name == "TabOrder")
        tabOrder_ = static_cast<int>(value.number);
    else if (name == "Enabled")
        SetEnabled(IsTrue(value));
    else if (name.starts_with("Font."))
        SetFontProperty(name, value);
    // Hints: a control without a hint of its own shows the window's, on Qt as
    // on the page, which is what these settings amount to here.
    else if (name != "ShowHint" && name != "ParentShowHint" && name != "ParentFont")
        return TComponent::SetProperty(name, value);
    return true;
}

bool TButtonControl::SetEvent(const String& name, TNotifyEvent handler)
{
    if (name != "OnClick") return TControl::SetEvent(name, std::move(handler));
    onClick_ = std::move(handler);
    return true;
}

bool CheckableButton::SetProperty(const String& name, const PropertyValue& value)
{
    if (name != "Checked") return TButtonControl::SetProperty(name, value);
    CheckableButton::SetChecked(IsTrue(value));
    return true;
}

void TCheckBox::SetChecked(bool checked)
{
    if (checked == Checked()) return;
    CheckableButton::SetChecked(checked);
    // Called directly, not dispatched: an error goes back to whoever set the state.
    if (onClick_) onClick_(this);
}

bool TBitBtn::SetProperty(const String& name, const PropertyValue& value)
{
    if (name != "Kind") return TButton::SetProperty(name, value);
    closes_ = value.text == "bkClose";
    if (closes_) {
        SetText("S&chließen");
        ShowCloseGlyph();
    }
    return true;
}

bool TStatusBar::SetProperty(const String& name, const PropertyValue& value)
{
    if (name == "SimpleText")
        SetText(value.text);
    else if (name != "SimplePanel")
        return TControl::SetProperty(name, value);
    return true;
}

bool TTimer::SetProperty(const String& name, const PropertyValue& value)
{
    if (name == "Interval")
        SetInterval(static_cast<int>(value.number));
    else if (name == "Enabled")
        SetEnabled(IsTrue(value));
    else
        return TComponent::SetProperty(name, value);
    return true;
}

bool TTimer::SetEvent(const String& name, TNotifyEvent handler)
{
    if (name != "OnTimer") return TComponent::SetEvent(name, std::move(handler));
    onTimer_ = std::move(handler);
    return true;
}
