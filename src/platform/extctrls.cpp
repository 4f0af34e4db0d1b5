/*
 * Backs the frame, close button, status bar and timer with Qt objects: each constructor creates
 * the Qt object under the parent, hands it to the base class and keeps a typed pointer to it.
 * Setters write straight through to that object, so besides the close flag and the timer handler
 * no state is kept here.
 */
#include "extctrls.h"

#include "qt_text.h"

#include <QGroupBox>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include "close_glyph.xpm"

TRadioGroup::TRadioGroup(QWidget* parent) : TControl(new QGroupBox(parent)), frame_(static_cast<QGroupBox*>(Widget()))
{
}

String TRadioGroup::Text() const
{
    return ToString(frame_->title());
}

void TRadioGroup::SetText(const String& text)
{
    frame_->setTitle(ToQString(text));
}

TBitBtn::TBitBtn(QWidget* parent) : TButton(parent) {}

bool TBitBtn::SetProperty(const String& name, const PropertyValue& value)
{
    if (name != "Kind") return TButton::SetProperty(name, value);
    // Any kind other than bkClose clears the flag, so the last Kind line read decides.
    closes_ = value.text == "bkClose";
    if (closes_) {
        SetText("S&chließen");
        Button()->setIcon(QPixmap(close_glyph_xpm));
        Button()->setIconSize(QSize(18, 18));
    }
    return true;
}

void TBitBtn::Click()
{
    // The window is asked to close first; it may refuse, and the base click runs either way.
    if (closes_) Widget()->window()->close();
    TButton::Click();
}

TStatusBar::TStatusBar(QWidget* parent) : TControl(new QStatusBar(parent)), bar_(static_cast<QStatusBar*>(Widget()))
{
    bar_->setSizeGripEnabled(true);
}

String TStatusBar::Text() const
{
    return ToString(bar_->currentMessage());
}

void TStatusBar::SetText(const String& text)
{
    bar_->showMessage(ToQString(text));
}

bool TStatusBar::SetProperty(const String& name, const PropertyValue& value)
{
    if (name == "SimpleText")
        SetText(value.text);
    else if (name != "SimplePanel")
        return TControl::SetProperty(name, value);
    return true;
}

void TStatusBar::ParentResized(const QSize& client)
{
    // The bar keeps its height and spans the bottom edge: a 400x300 client with a 20-pixel bar
    // gives (0, 280, 400, 20).
    const int height = bar_->height();
    bar_->setGeometry(0, client.height() - height, client.width(), height);
}

TTimer::TTimer(QObject* parent) : TTimer(new QTimer(parent)) {}

TTimer::TTimer(QTimer* timer) : TComponent(timer), timer_(timer)
{
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(1000);
    QObject::connect(timer_, &QTimer::timeout, [this] { DispatchEvent(onTimer_, this); });
}

bool TTimer::Enabled() const
{
    return timer_->isActive();
}

void TTimer::SetEnabled(bool enabled)
{
    // QTimer::start restarts a running timer's period, hence the early return.
    if (enabled == Enabled()) return;
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

int TTimer::Interval() const
{
    return timer_->interval();
}

bool TTimer::SetProperty(const String& name, const PropertyValue& value)
{
    if (name == "Interval")
        timer_->setInterval(static_cast<int>(value.number));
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
