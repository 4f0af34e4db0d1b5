// The standard controls: buttons, check and radio boxes, edit fields, lists, labels.
#pragma once

#include "controls.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;

// Anything with a caption that the operator clicks.
class TButtonControl : public TControl {
public:
    String Text() const override;
    void SetText(const String& text) override;
    bool SetEvent(const String& name, TNotifyEvent handler) override;

protected:
    explicit TButtonControl(QAbstractButton* button);
    QAbstractButton* Button() const { return button_; }
    virtual void Click() { DispatchEvent(onClick_, this); }

    TNotifyEvent onClick_;

private:
    QAbstractButton* button_;
};

class TButton : public TButtonControl {
public:
    explicit TButton(QWidget* parent);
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
    explicit TCheckBox(QWidget* parent);
    // A change of state runs the click handler at once, before this returns;
    // setting the state the box already has runs nothing.
    void SetChecked(bool checked) override;
};

class TRadioButton : public CheckableButton {
public:
    explicit TRadioButton(QWidget* parent);
};

class TEdit : public TControl {
public:
    explicit TEdit(QWidget* parent);
    String Text() const override;
    void SetText(const String& text) override;
    bool SetProperty(const String& name, const PropertyValue& value) override;

private:
    QLineEdit* edit_;
};

// An editable drop-down list. No item is selected until the operator picks
// one, whatever the edit part shows.
class TComboBox : public TControl {
public:
    explicit TComboBox(QWidget* parent);
    String Text() const override;
    void SetText(const String& text) override;
    int ItemIndex() const;
    bool SetProperty(const String& name, const PropertyValue& value) override;

private:
    QComboBox* combo_;
};

class TLabel : public TControl {
public:
    explicit TLabel(QWidget* parent);
    String Text() const override;
    // Labels size themselves to their caption and font, keeping their top-left corner.
    void SetText(const String& text) override;
    bool SetProperty(const String& name, const PropertyValue& value) override;

private:
    QLabel* label_;
};
