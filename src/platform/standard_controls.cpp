// The components over the back end's primitives, on any back end: what each
// control is and shows.
#include "back_end.h"
#include "extctrls.h"
#include "forms.h"

void TComponent::SetName(const String& name)
{
    name_ = name;
    // The name is always kept in name_, but it only reaches the back end when the component has a
    // native object.
    if (Native()) SetNativeName(*Native(), name);
}

// The component side is built on ObjectOf the widget; on the page's back end that is the same
// element.
TControl::TControl(NativeWidget* widget) : TComponent(ObjectOf(widget)), widget_(widget) {}

String TControl::Text() const
{
    return TextOf(*widget_);
}

void TControl::SetText(const String& text)
{
    SetTextOf(*widget_, text);
}

bool TControl::Enabled() const
{
    return IsEnabled(*widget_);
}

void TControl::SetEnabled(bool enabled)
{
    SetEnabledOf(*widget_, enabled);
}

TButtonControl::TButtonControl(NativeWidget* button) : TControl(button)
{
    // Each click the back end reports goes to the virtual Click, so a subclass's own Click runs in
    // its place.
    OnClick(*button, [this] { Click(); });
}

TButton::TButton(NativeWidget* parent) : TButtonControl(MakeControl(parent, ControlKind::Button)) {}

bool CheckableButton::Checked() const
{
    return IsChecked(*Widget());
}

void CheckableButton::SetChecked(bool checked)
{
    SetCheckedOf(*Widget(), checked);
}

TCheckBox::TCheckBox(NativeWidget* parent) : CheckableButton(MakeControl(parent, ControlKind::CheckBox)) {}

TRadioButton::TRadioButton(NativeWidget* parent) : CheckableButton(MakeControl(parent, ControlKind::RadioButton)) {}

TEdit::TEdit(NativeWidget* parent) : TControl(MakeControl(parent, ControlKind::Edit)) {}

TComboBox::TComboBox(NativeWidget* parent) : TControl(MakeControl(parent, ControlKind::ComboBox)) {}

int TComboBox::ItemIndex() const
{
    return SelectedItem(*Widget());
}

TLabel::TLabel(NativeWidget* parent) : TControl(MakeControl(parent, ControlKind::Label)) {}

void TLabel::SetText(const String& text)
{
    SetTextOf(*Widget(), text);
    // The label is refitted after every caption change; on the page's back end FitToText does
    // nothing, because the page sizes labels itself.
    FitToText(*Widget());
}

TRadioGroup::TRadioGroup(NativeWidget* parent) : TControl(MakeControl(parent, ControlKind::GroupBox)) {}

TBitBtn::TBitBtn(NativeWidget* parent) : TButton(parent) {}

TStatusBar::TStatusBar(NativeWidget* parent) : TControl(MakeControl(parent, ControlKind::StatusBar)) {}

// The tick callback sends onTimer_ with this timer as the sender, so the handler is looked up at
// tick time and may be set after construction.
TTimer::TTimer(NativeWidget* parent) : TComponent(MakeTimer(parent, [this] { DispatchEvent(onTimer_, this); }))
{
    // Every timer starts with kDefaultInterval, before anything can enable it.
    SetInterval(kDefaultInterval);
}

bool TTimer::Enabled() const
{
    return IsActive(*Native());
}

void TTimer::SetEnabled(bool enabled)
{
    // Only a change of state reaches the back end; enabling a running timer leaves it as it is.
    if (enabled != Enabled()) SetActive(*Native(), enabled);
}

int TTimer::Interval() const
{
    return IntervalOf(*Native());
}

void TTimer::SetInterval(int milliseconds)
{
    // On the page's back end, a new interval on an active timer restarts its period from now.
    SetIntervalOf(*Native(), milliseconds);
}
