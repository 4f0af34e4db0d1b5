// The properties and events that every back end reads alike.
#include "back_end.h"
#include "extctrls.h"
#include "forms.h"

#include <algorithm>
#include <utility>

bool TControl::SetProperty(const String& name, const PropertyValue& value)
{
    const int n = static_cast<int>(value.number);
    auto place = PlaceOf(*widget_);
    if (name == "Left")
        place.left = n;
    else if (name == "Top")
        place.top = n;
    else if (name == "Width")
        place.width = n;
    else if (name == "Height")
        place.height = n;
    else
        return SetOtherProperty(name, value);
    Place(*widget_, place);
    return true;
}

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

// Of the style only bold shows; other parts (colour, character set) stay as
// the back end has them.
void TControl::SetFontProperty(const String& name, const PropertyValue& value)
{
    if (name == "Font.Style") {
        SetFontBold(*widget_, std::find(value.items.begin(), value.items.end(), "fsBold") != value.items.end());
    } else if (name == "Font.Height") {
        // Negative heights are character heights in pixels.
        SetFontPixelHeight(*widget_, static_cast<int>(value.number < 0 ? -value.number : value.number));
    } else if (name == "Font.Name") {
        SetFontFamily(*widget_, value.text);
    }
}

// A window's position is its frame's; its size is given as the client area.
bool TForm::SetProperty(const String& name, const PropertyValue& value)
{
    const int n = static_cast<int>(value.number);
    auto& window = *Widget();
    const auto place = WindowPlaceOf(window);
    if (name == "Left")
        MoveWindowFrame(window, n, place.top);
    else if (name == "Top")
        MoveWindowFrame(window, place.left, n);
    else if (name == "ClientWidth")
        ResizeClientArea(window, n, place.height);
    else if (name == "ClientHeight")
        ResizeClientArea(window, place.width, n);
    else if (name == "Hint")
        SetHint(window, value.text);
    else
        return TControl::SetProperty(name, value);
    return true;
}

void TForm::Resized()
{
    const auto client = WindowPlaceOf(*Widget());
    for (const auto& component : components_) {
        if (auto* control = dynamic_cast<TControl*>(component.get()))
            control->ParentResized(client.width, client.height);
    }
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

bool TEdit::SetProperty(const String& name, const PropertyValue& value)
{
    if (name != "ReadOnly") return TControl::SetProperty(name, value);
    SetReadOnly(*Widget(), IsTrue(value));
    return true;
}

// No item is selected until the operator picks one, whatever the edit part shows.
bool TComboBox::SetProperty(const String& name, const PropertyValue& value)
{
    if (name == "DropDownCount")
        SetListLines(*Widget(), static_cast<int>(value.number));
    else if (name == "Items.Strings")
        SetItems(*Widget(), value.items);
    else
        return TControl::SetProperty(name, value);
    return true;
}

// Its font and caption decide its size.
bool TLabel::SetProperty(const String& name, const PropertyValue& value)
{
    const bool known = TControl::SetProperty(name, value);
    FitToText(*Widget());
    return known;
}

bool TBitBtn::SetProperty(const String& name, const PropertyValue& value)
{
    if (name != "Kind") return TButton::SetProperty(name, value);
    closes_ = value.text == "bkClose";
    if (closes_) {
        SetText("S&chließen");
        ShowCloseGlyph(*Widget());
    }
    return true;
}

void TBitBtn::Click()
{
    if (closes_) RequestClose(WindowOf(*Widget()));
    TButton::Click();
}

bool TStatusBar::SetProperty(const String& name, const PropertyValue& value)
{
    if (name == "SimpleText")
        SetText(value.text);
    else if (name != "SimplePanel")
        return TControl::SetProperty(name, value);
    return true;
}

void TStatusBar::ParentResized(int clientWidth, int clientHeight)
{
    const int height = PlaceOf(*Widget()).height;
    Place(*Widget(), {0, clientHeight - height, clientWidth, height});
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
