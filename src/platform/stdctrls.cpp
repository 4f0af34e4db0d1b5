/*
 * Builds the standard controls on Qt widgets: each constructor creates the Qt widget under the
 * given parent, hands it to TControl and keeps a typed pointer where the control needs that
 * widget's own calls. Text passes between the platform's String and QString through ToString and
 * ToQString. SetProperty and SetEvent take the names each class knows and pass any other name to
 * the base class. Clicks reach the virtual Click through Qt's clicked signal, which is emitted for
 * the operator's clicks and not for setChecked.
 */
#include "stdctrls.h"

#include "qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TButtonControl::TButtonControl(QAbstractButton* button) : TControl(button), button_(button)
{
    QObject::connect(button, &QAbstractButton::clicked, [this] { Click(); });
}

String TButtonControl::Text() const
{
    return ToString(button_->text());
}

void TButtonControl::SetText(const String& text)
{
    button_->setText(ToQString(text));
}

bool TButtonControl::SetEvent(const String& name, TNotifyEvent handler)
{
    // Only "OnClick" is stored here; every other event name goes to TControl.
    if (name != "OnClick") return TControl::SetEvent(name, std::move(handler));
    onClick_ = std::move(handler);
    return true;
}

TButton::TButton(QWidget* parent) : TButtonControl(new QPushButton(parent))
{
    // Without this, a push button can become the default button that Enter presses when it takes
    // the focus.
    static_cast<QPushButton*>(Button())->setAutoDefault(false);
}

bool CheckableButton::Checked() const
{
    return Button()->isChecked();
}

void CheckableButton::SetChecked(bool checked)
{
    Button()->setChecked(checked);
}

bool CheckableButton::SetProperty(const String& name, const PropertyValue& value)
{
    if (name != "Checked") return TButtonControl::SetProperty(name, value);
    // The qualified call skips TCheckBox's override, so setting the "Checked" property never runs
    // the click handler.
    CheckableButton::SetChecked(IsTrue(value));
    return true;
}

TCheckBox::TCheckBox(QWidget* parent) : CheckableButton(new QCheckBox(parent)) {}

void TCheckBox::SetChecked(bool checked)
{
    // Setting the state the box already has returns here, before the handler is reached.
    if (checked == Checked()) return;
    CheckableButton::SetChecked(checked);
    // Called directly, not dispatched: an error goes back to whoever set the state.
    if (onClick_) onClick_(this);
}

namespace {

// Of the radio buttons of one parent only the checked one is a tab stop, so
// the stop moves with the check. Qt hands the stop around by its own rule
// whenever one of them takes the focus; this rule is laid down after it.
void TabStopFollowsCheck(QRadioButton* button)
{
    // StrongFocus takes the focus by tab and by click, while ClickFocus takes it only by click, so
    // tabbing skips every unchecked button.
    button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

class TabStopRadioButton : public QRadioButton {
public:
    explicit TabStopRadioButton(QWidget* parent) : QRadioButton(parent)
    {
        // toggled fires on both the button that gains the check and the one that loses it, so both
        // update their tab stops.
        connect(this, &QAbstractButton::toggled, this, [this] { TabStopFollowsCheck(this); });
        TabStopFollowsCheck(this);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // Qt's own handling runs first; the loop then resets the tab stops of every radio button
        // that is a direct child of the parent, including plain QRadioButtons.
        QRadioButton::focusInEvent(event);
        for (auto* button : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            TabStopFollowsCheck(button);
    }
};

} // namespace

TRadioButton::TRadioButton(QWidget* parent) : CheckableButton(new TabStopRadioButton(parent)) {}

TEdit::TEdit(QWidget* parent) : TControl(new QLineEdit(parent)), edit_(static_cast<QLineEdit*>(Widget())) {}

String TEdit::Text() const
{
    return ToString(edit_->text());
}

void TEdit::SetText(const String& text)
{
    edit_->setText(ToQString(text));
}

bool TEdit::SetProperty(const String& name, const PropertyValue& value)
{
    if (name != "ReadOnly") return TControl::SetProperty(name, value);
    edit_->setReadOnly(IsTrue(value));
    return true;
}

TComboBox::TComboBox(QWidget* parent) : TControl(new QComboBox(parent)), combo_(static_cast<QComboBox*>(Widget()))
{
    // The box is editable, and with NoInsert the text the operator enters is not added to the list
    // as a new item.
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
}

String TComboBox::Text() const
{
    return ToString(combo_->currentText());
}

void TComboBox::SetText(const String& text)
{
    combo_->setEditText(ToQString(text));
}

int TComboBox::ItemIndex() const
{
    return combo_->currentIndex();
}

bool TComboBox::SetProperty(const String& name, const PropertyValue& value)
{
    if (name == "DropDownCount") {
        // The number is cut to an int.
        combo_->setMaxVisibleItems(static_cast<int>(value.number));
    } else if (name == "Items.Strings") {
        // Items are appended to any already in the list. For example, if the edit shows "0x20" and
        // "A", "B" are added, Qt selects "A", index -1 clears the edit text, and "0x20" is
        // restored, leaving ItemIndex at -1.
        const auto preset = combo_->currentText();
        for (const auto& item : value.items) combo_->addItem(ToQString(item));
        // Qt selects the first item it is given; the list starts with none.
        combo_->setCurrentIndex(-1);
        combo_->setEditText(preset);
    } else {
        return TControl::SetProperty(name, value);
    }
    return true;
}

TLabel::TLabel(QWidget* parent) : TControl(new QLabel(parent)), label_(static_cast<QLabel*>(Widget())) {}

String TLabel::Text() const
{
    return ToString(label_->text());
}

void TLabel::SetText(const String& text)
{
    label_->setText(ToQString(text));
    // resize keeps the label's position and only sets its size to what the new caption needs.
    label_->resize(label_->sizeHint());
}

bool TLabel::SetProperty(const String& name, const PropertyValue& value)
{
    // Every property passes to TControl, whether it is known or not, and the label is refitted
    // afterwards because a caption or font may have changed its size hint.
    const bool known = TControl::SetProperty(name, value);
    label_->resize(label_->sizeHint());
    return known;
}
