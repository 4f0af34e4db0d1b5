#include "stdctrls.h"

#include "page_element.h"

TButtonControl::TButtonControl(TNativeWidget* button) : TControl(button)
{
    button->OnClick = [this] { Click(); };
}

String TButtonControl::Text() const
{
    return Widget()->Text();
}

void TButtonControl::SetText(const String& text)
{
    Widget()->SetText(text);
}

TButton::TButton(TNativeWidget* parent) : TButtonControl(new TPageElement(parent, "button")) {}

bool TCheckableButton::Checked() const
{
    return Widget()->Checked();
}

void TCheckableButton::SetChecked(bool checked)
{
    Widget()->SetChecked(checked);
}

TCheckBox::TCheckBox(TNativeWidget* parent) : TCheckableButton(new TPageElement(parent, "checkbox")) {}

// The page's radio buttons of one parent form one group, in which only the
// checked one is a tab stop.
TRadioButton::TRadioButton(TNativeWidget* parent) : TCheckableButton(new TPageElement(parent, "radio")) {}

TEdit::TEdit(TNativeWidget* parent) : TControl(new TPageElement(parent, "edit")) {}

String TEdit::Text() const
{
    return Widget()->Text();
}

void TEdit::SetText(const String& text)
{
    Widget()->SetText(text);
}

bool TEdit::SetProperty(const String& name, const PropertyValue& value)
{
    if (name != "ReadOnly") return TControl::SetProperty(name, value);
    Widget()->SetReadOnly(IsTrue(value));
    return true;
}

TComboBox::TComboBox(TNativeWidget* parent) : TControl(new TPageElement(parent, "combo")) {}

String TComboBox::Text() const
{
    return Widget()->Text();
}

void TComboBox::SetText(const String& text)
{
    Widget()->SetText(text);
}

int TComboBox::ItemIndex() const
{
    return Widget()->ItemIndex();
}

// The list opens over the edit part; how many lines it shows is the page's.
bool TComboBox::SetProperty(const String& name, const PropertyValue& value)
{
    if (name == "Items.Strings")
        Widget()->SetItems(value.items);
    else if (name != "DropDownCount")
        return TControl::SetProperty(name, value);
    return true;
}

// The page sizes a label to its caption and font, keeping its top-left corner.
TLabel::TLabel(TNativeWidget* parent) : TControl(new TPageElement(parent, "label")) {}

String TLabel::Text() const
{
    return Widget()->Text();
}

void TLabel::SetText(const String& text)
{
    Widget()->SetText(text);
}

bool TLabel::SetProperty(const String& name, const PropertyValue& value)
{
    return TControl::SetProperty(name, value);
}
