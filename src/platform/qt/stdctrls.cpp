/*
 * Backs the standard controls with Qt buttons, check boxes, radio buttons, line edits, combo boxes
 * and labels. Each constructor makes the widget and WidgetOf casts it back to that class, so an
 * accessor works only on the widget its own constructor created. Button controls share one click
 * connection. The radio button adds a tab-stop rule, and the edit, combo box and label handle some
 * description properties in SetProperty, passing the rest to TControl.
 */
#include "stdctrls.h"

#include "qt_text.h"
#include "widget_of.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QAbstractButton* Button(const TControl& control)
{
    return WidgetOf<QAbstractButton>(control);
}

} // namespace

TButtonControl::TButtonControl(NativeWidget* button) : TControl(button)
{
    // Every click, by mouse or by keyboard, runs Click on the control.
    QObject::connect(Button(*this), &QAbstractButton::clicked, [this] { Click(); });
}

String TButtonControl::Text() const
{
    return ToString(Button(*this)->text());
}

void TButtonControl::SetText(const String& text)
{
    Button(*this)->setText(ToQString(text));
}

TButton::TButton(NativeWidget* parent) : TButtonControl(new QPushButton(parent))
{
    // Auto-default is turned off so a button does not become the default one when it takes the
    // focus.
    WidgetOf<QPushButton>(*this)->setAutoDefault(false);
}

bool CheckableButton::Checked() const
{
    return Button(*this)->isChecked();
}

void CheckableButton::SetChecked(bool checked)
{
    Button(*this)->setChecked(checked);
}

TCheckBox::TCheckBox(NativeWidget* parent) : CheckableButton(new QCheckBox(parent)) {}

namespace {

// Of the radio buttons of one parent only the checked one is a tab stop, so
// the stop moves with the check. Qt hands the stop around by its own rule
// whenever one of them takes the focus; this rule is laid down after it.
void TabStopFollowsCheck(QRadioButton* button)
{
    // A checked button is reached by Tab or click, an unchecked one only by click, so Tab lands on
    // the checked one.
    button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

class TabStopRadioButton : public QRadioButton {
public:
    explicit TabStopRadioButton(QWidget* parent) : QRadioButton(parent)
    {
        // Re-applying on every toggle moves the tab stop with the check.
        connect(this, &QAbstractButton::toggled, this, [this] { TabStopFollowsCheck(this); });
        // Applied at once, so a new button starts with the policy its check state gives.
        TabStopFollowsCheck(this);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QRadioButton::focusInEvent(event);
        // Qt's own focus handling runs first; then every radio button of the same parent gets its
        // policy from its check state again, overriding what Qt set.
        for (auto* button : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            TabStopFollowsCheck(button);
    }
};

} // namespace

TRadioButton::TRadioButton(NativeWidget* parent) : CheckableButton(new TabStopRadioButton(parent)) {}

TEdit::TEdit(NativeWidget* parent) : TControl(new QLineEdit(parent)) {}

String TEdit::Text() const
{
    return ToString(WidgetOf<QLineEdit>(*this)->text());
}

void TEdit::SetText(const String& text)
{
    WidgetOf<QLineEdit>(*this)->setText(ToQString(text));
}

bool TEdit::SetProperty(const String& name, const PropertyValue& value)
{
    if (name != "ReadOnly") return TControl::SetProperty(name, value);
    // ReadOnly is the one property the edit handles itself; IsTrue reads the description's value.
    WidgetOf<QLineEdit>(*this)->setReadOnly(IsTrue(value));
    return true;
}

TComboBox::TComboBox(NativeWidget* parent) : TControl(new QComboBox(parent))
{
    auto* combo = WidgetOf<QComboBox>(*this);
    // The operator may type a value that is not in the list, but typed text is never added as an
    // item.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
}

String TComboBox::Text() const
{
    auto* combo = WidgetOf<QComboBox>(*this);
    return ToString(combo->currentText());
}

void TComboBox::SetText(const String& text)
{
    auto* combo = WidgetOf<QComboBox>(*this);
    // Only the shown text changes; the selected index stays as it was.
    combo->setEditText(ToQString(text));
}

int TComboBox::ItemIndex() const
{
    auto* combo = WidgetOf<QComboBox>(*this);
    // The index is -1 while no item is selected, as after the items are loaded.
    return combo->currentIndex();
}

bool TComboBox::SetProperty(const String& name, const PropertyValue& value)
{
    auto* combo = WidgetOf<QComboBox>(*this);
    if (name == "DropDownCount") {
        // The description's number becomes the count of rows the drop-down shows.
        combo->setMaxVisibleItems(static_cast<int>(value.number));
    } else if (name == "Items.Strings") {
        // The shown text is saved so that a text set before the items survives the loading.
        const auto preset = combo->currentText();
        for (const auto& item : value.items) combo->addItem(ToQString(item));
        // Qt selects the first item it is given; the list starts with none.
        combo->setCurrentIndex(-1);
        // Example: text "COM3" with items "COM1" and "COM2": adding selects COM1, the reset gives
        // index -1, and "COM3" is shown again.
        combo->setEditText(preset);
    } else {
        return TControl::SetProperty(name, value);
    }
    return true;
}

TLabel::TLabel(NativeWidget* parent) : TControl(new QLabel(parent)) {}

String TLabel::Text() const
{
    return ToString(WidgetOf<QLabel>(*this)->text());
}

void TLabel::SetText(const String& text)
{
    WidgetOf<QLabel>(*this)->setText(ToQString(text));
    // A QLabel outside a layout keeps its size, so it is refitted to each new text.
    WidgetOf<QLabel>(*this)->resize(WidgetOf<QLabel>(*this)->sizeHint());
}

bool TLabel::SetProperty(const String& name, const PropertyValue& value)
{
    // Every property goes to TControl first; the label is refitted afterwards whatever was set,
    // since a font or text change alters its size.
    const bool known = TControl::SetProperty(name, value);
    WidgetOf<QLabel>(*this)->resize(WidgetOf<QLabel>(*this)->sizeHint());
    return known;
}
