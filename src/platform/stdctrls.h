// The standard controls: buttons, check and radio boxes, edit fields, lists, labels.
#pragma once

#include "controls.h"

// Anything with a caption that the operator clicks.
class TButtonControl : public TControl {
public:
    bool SetEvent(const String& name, TNotifyEvent handler) override;

protected:
    explicit TButtonControl(NativeWidget* button);
    virtual void Click() { DispatchEvent(onClick_, this); }

    TNotifyEvent onClick_;
};

class TButton : public TButtonControl {
public:
    explicit TButton(NativeWidget* parent);
};

// A button with a checked state; setting it from code runs no handler.
class CheckableButton : public TButtonControl {
public:
    bool Checked() const;
    virtual void SetChecked(bool checked);
    bool SetProperty(const String& name, const PropertyValue& value) override;

protected:
    using TButtonControl::TButtonControl;
};

class TCheckBox : public CheckableButton {
public:
    explicit TCheckBox(NativeWidget* parent);
    // A change of state runs the click handler at once, before this returns;
    // setting the state the box already has runs nothing.
    void SetChecked(bool checked) override;
};

class TRadioButton : public CheckableButton {
public:
    explicit TRadioButton(NativeWidget* parent);
};

class TEdit : public TControl {
public:
    explicit TEdit(NativeWidget* parent);
    bool SetProperty(const String& name, const PropertyValue& value) override;
};

// An editable drop-down list. No item is selected until the operator picks
// one, whatever the edit part shows.
class TComboBox : public TControl {
public:
    explicit TComboBox(NativeWidget* parent);
    int ItemIndex() const;
    bool SetProperty(const String& name, const PropertyValue& value) override;
};

class TLabel : public TControl {
public:
    explicit TLabel(NativeWidget* parent);
    // Labels size themselves to their caption and font, keeping their top-left corner.
    void SetText(const String& text) override;
    bool SetProperty(const String& name, const PropertyValue& value) override;
};
