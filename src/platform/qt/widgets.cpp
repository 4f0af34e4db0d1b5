// The controls as Qt widgets, the timer as a Qt timer.
#include "back_end.h"
#include "qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

#include "close_glyph.xpm"

namespace {

// Of the radio buttons of one parent only the checked one is a tab stop, so
// the stop moves with the check. Qt hands the stop around by its own rule
// whenever one of them takes the focus; this rule is laid down after it.
void TabStopFollowsCheck(QRadioButton* button)
{
    // Example: three radio buttons, the second checked: the second gets StrongFocus and takes Tab,
    // the first and third get ClickFocus.
    button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

class TabStopRadioButton : public QRadioButton {
public:
    explicit TabStopRadioButton(QWidget* parent) : QRadioButton(parent)
    {
        // Each toggle, on or off, recomputes this button's policy, so the button that the same
        // click unchecks also loses its stop.
        connect(this, &QAbstractButton::toggled, this, [this] { TabStopFollowsCheck(this); });
        TabStopFollowsCheck(this);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // The base handler runs first, and the loop then undoes any stop Qt moved.
        QRadioButton::focusInEvent(event);
        for (auto* button : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            TabStopFollowsCheck(button);
    }
};

template <class Widget>
Widget* As(const QWidget& widget)
{
    // qobject_cast gives null for a widget of another class, which lets the chains below try one
    // class after another; the const_cast lets read accessors take a const widget.
    return qobject_cast<Widget*>(const_cast<QWidget*>(&widget));
}

} // namespace

// Makes the Qt widget for one kind of control as a child of parent, which owns and deletes it.
QWidget* MakeControl(QWidget* parent, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button: {
        auto* button = new QPushButton(parent);
        // Auto-default is off so a focused button does not turn into the default one.
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(parent);
    case ControlKind::RadioButton:
        return new TabStopRadioButton(parent);
    case ControlKind::Edit:
        return new QLineEdit(parent);
    case ControlKind::ComboBox: {
        auto* list = new QComboBox(parent);
        list->setEditable(true);
        // Typing is allowed, but typed text is never added to the list.
        list->setInsertPolicy(QComboBox::NoInsert);
        return list;
    }
    case ControlKind::Label:
        return new QLabel(parent);
    case ControlKind::GroupBox:
        return new QGroupBox(parent);
    case ControlKind::StatusBar: {
        auto* bar = new QStatusBar(parent);
        // The size grip lets the window be resized from the bar's corner.
        bar->setSizeGripEnabled(true);
        return bar;
    }
    }
    // Reached only by a value outside the enumerators, since every kind returns inside the switch.
    return nullptr;
}

QObject* ObjectOf(QWidget* widget)
{
    // A widget is itself a QObject, so no lookup is needed.
    return widget;
}

void SetNativeName(QObject& object, const String& name)
{
    object.setObjectName(ToQString(name));
}

String TextOf(const QWidget& widget)
{
    // Each class is tried in turn; a widget of none of them, such as a form's window, reports its
    // window title.
    if (auto* button = As<QAbstractButton>(widget)) return ToString(button->text());
    if (auto* edit = As<QLineEdit>(widget)) return ToString(edit->text());
    // For an editable combo box the current text is the edit text, whether typed or chosen.
    if (auto* list = As<QComboBox>(widget)) return ToString(list->currentText());
    if (auto* label = As<QLabel>(widget)) return ToString(label->text());
    if (auto* frame = As<QGroupBox>(widget)) return ToString(frame->title());
    if (auto* bar = As<QStatusBar>(widget)) return ToString(bar->currentMessage());
    return ToString(widget.windowTitle());
}

void SetTextOf(QWidget& widget, const String& text)
{
    const auto qtText = ToQString(text);
    // The same classes as TextOf in the same order; a combo box gets its edit text set, not a
    // selection.
    if (auto* button = As<QAbstractButton>(widget))
        button->setText(qtText);
    else if (auto* edit = As<QLineEdit>(widget))
        edit->setText(qtText);
    else if (auto* list = As<QComboBox>(widget))
        list->setEditText(qtText);
    else if (auto* label = As<QLabel>(widget))
        label->setText(qtText);
    else if (auto* frame = As<QGroupBox>(widget))
        frame->setTitle(qtText);
    else if (auto* bar = As<QStatusBar>(widget))
        bar->showMessage(qtText);
    else
        widget.setWindowTitle(qtText);
}

bool IsEnabled(const QWidget& widget)
{
    return widget.isEnabled();
}

void SetEnabledOf(QWidget& widget, bool enabled)
{
    widget.setEnabled(enabled);
}

bool IsChecked(const QWidget& button)
{
    // Callers must pass a button; for any other widget the cast yields null.
    return As<QAbstractButton>(button)->isChecked();
}

void SetCheckedOf(QWidget& button, bool checked)
{
    As<QAbstractButton>(button)->setChecked(checked);
}

void OnClick(QWidget& button, std::function<void()> click)
{
    // The connection has no context object, so it lasts as long as the button.
    QObject::connect(As<QAbstractButton>(button), &QAbstractButton::clicked, std::move(click));
}

void SetReadOnly(QWidget& edit, bool readOnly)
{
    As<QLineEdit>(edit)->setReadOnly(readOnly);
}

void SetItems(QWidget& list, const std::vector<String>& items)
{
    auto* combo = As<QComboBox>(list);
    // The shown text is saved first, since adding items to an empty list selects the first and
    // replaces the text.
    const auto preset = combo->currentText();
    for (const auto& item : items) combo->addItem(ToQString(item));
    // Qt selects the first item it is given.
    combo->setCurrentIndex(-1);
    // Example: text "5" with items "1" and "2": adding selects "1", the reset gives index -1, and
    // "5" is shown again.
    combo->setEditText(preset);
}

int SelectedItem(const QWidget& list)
{
    return As<QComboBox>(list)->currentIndex();
}

void SetListLines(QWidget& list, int lines)
{
    As<QComboBox>(list)->setMaxVisibleItems(lines);
}

void FitToText(QWidget& label)
{
    // sizeHint follows the current text and font, so this is called again after each change.
    label.resize(label.sizeHint());
}

void ShowCloseGlyph(QWidget& button)
{
    As<QPushButton>(button)->setIcon(QPixmap(close_glyph_xpm));
    // The close glyph from the compiled-in XPM data, at 18 by 18 pixels.
    As<QPushButton>(button)->setIconSize(QSize(18, 18));
}

namespace {

QTimer* Timer(const QObject& timer)
{
    // Valid only for objects that MakeTimer made; the const_cast lets the read accessors take a
    // const object.
    return static_cast<QTimer*>(const_cast<QObject*>(&timer));
}

} // namespace

QObject* MakeTimer(QWidget* window, std::function<void()> tick)
{
    // The timer is a child of window, which owns it; it starts stopped, and Qt's default interval
    // is 0 until SetIntervalOf is called.
    auto* timer = new QTimer(window);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, std::move(tick));
    return timer;
}

bool IsActive(const QObject& timer)
{
    return Timer(timer)->isActive();
}

void SetActive(QObject& timer, bool active)
{
    // QTimer::start restarts a running timer, so calling this with true again delays the next
    // tick.
    if (active)
        Timer(timer)->start();
    else
        Timer(timer)->stop();
}

int IntervalOf(const QObject& timer)
{
    return Timer(timer)->interval();
}

void SetIntervalOf(QObject& timer, int milliseconds)
{
    // On a running timer Qt restarts it with the new interval.
    Timer(timer)->setInterval(milliseconds);
}
