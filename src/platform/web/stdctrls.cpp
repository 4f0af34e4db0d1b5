#include "stdctrls.h"

#include "page_element.h"

TButtonControl::TButtonControl(NativeWidget* button) : TControl(button)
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

TButton::TButton(NativeWidget* parent) : TButtonControl(new PageElement(parent, "button")) {}

bool CheckableButton::Checked() const
{
    return Widget()->Checked();
}

void CheckableButton::SetChecked(bool checked)
{
    Widget()->SetChecked(checked);
}

TCheckBox::TCheckBox(NativeWidget* parent) : CheckableButton(new PageElement(parent, "checkbox")) {}

// The page's radio buttons of one parent form one group, in which only the
// checked one is a tab stop.
TRadioButton::TRadioButton(NativeWidget* parent) : CheckableButton(new PageElement(parent, "radio")) {}

TEdit::TEdit(NativeWidget* parent) : TControl(new PageElement(parent, "edit")) {}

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

TComboBox::TComboBox(NativeWidget* parent) : TControl(new PageElement(parent, "combo")) {}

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
TLabel::TLabel(NativeWidget* parent) : TControl(new PageElement(parent, "label")) {}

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
