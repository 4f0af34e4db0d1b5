/*
 * Backs the radio group, the bitmap button, the status bar and the timer with Qt's group box, push
 * button, status bar and QTimer. Each constructor makes the native object, and every accessor
 * casts it back to that class, so an accessor relies on the object its own constructor created.
 */
#include "extctrls.h"

#include "qt_text.h"
#include "widget_of.h"

#include <QGroupBox>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include "close_glyph.xpm"

TRadioGroup::TRadioGroup(NativeWidget* parent) : TControl(new QGroupBox(parent)) {}

String TRadioGroup::Text() const
{
    return ToString(WidgetOf<QGroupBox>(*this)->title());
}

void TRadioGroup::SetText(const String& text)
{
    WidgetOf<QGroupBox>(*this)->setTitle(ToQString(text));
}

TBitBtn::TBitBtn(NativeWidget* parent) : TButton(parent) {}

void TBitBtn::ShowCloseGlyph()
{
    // The glyph comes from the XPM data compiled into the program, shown at 18 by 18 pixels.
    WidgetOf<QPushButton>(*this)->setIcon(QPixmap(close_glyph_xpm));
    WidgetOf<QPushButton>(*this)->setIconSize(QSize(18, 18));
}

TStatusBar::TStatusBar(NativeWidget* parent) : TControl(new QStatusBar(parent))
{
    WidgetOf<QStatusBar>(*this)->setSizeGripEnabled(true);
}

String TStatusBar::Text() const
{
    return ToString(WidgetOf<QStatusBar>(*this)->currentMessage());
}

void TStatusBar::SetText(const String& text)
{
    // With no timeout given, the message stays until the next text replaces it.
    WidgetOf<QStatusBar>(*this)->showMessage(ToQString(text));
}

namespace {

QTimer* Timer(const TComponent* timer)
{
    // The static cast relies on the constructor having made the native object a QTimer.
    return static_cast<QTimer*>(timer->Native());
}

} // namespace

TTimer::TTimer(QWidget* parent) : TComponent(new QTimer(parent))
{
    // A precise timer keeps the millisecond accuracy of the interval.
    Timer(this)->setTimerType(Qt::PreciseTimer);
    Timer(this)->setInterval(kDefaultInterval);
    // Each timeout runs the OnTimer handler through DispatchEvent.
    QObject::connect(Timer(this), &QTimer::timeout, [this] { DispatchEvent(onTimer_, this); });
}

bool TTimer::Enabled() const
{
    return Timer(this)->isActive();
}

void TTimer::SetEnabled(bool enabled)
{
    // QTimer::start on a running timer restarts it, so an unchanged state is skipped to avoid
    // delaying the next tick.
    if (enabled == Enabled()) return;
    if (enabled)
        Timer(this)->start();
    else
        Timer(this)->stop();
}

int TTimer::Interval() const
{
    return Timer(this)->interval();
}

void TTimer::SetInterval(int milliseconds)
{
    Timer(this)->setInterval(milliseconds);
}
