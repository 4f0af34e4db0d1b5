// The frame, the close button, the status bar and the timer.
#pragma once

#include "stdctrls.h"

class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(NativeWidget* parent);
};

// The bitmap button; of the close kind it carries the platform's close caption
// and glyph and closes the window it sits on.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(NativeWidget* parent);
    bool SetProperty(const String& name, const PropertyValue& value) override;

protected:
    void Click() override;

private:
    bool closes_ = false;
};

// One text over the whole width, docked to the bottom edge, with a sizing grip.
// The bar paints the text itself: a new text then costs one repaint of the
// bar and no relayout, which matters while the modes rewrite it every cycle.
class TStatusBar : public TControl {
public:
    explicit TStatusBar(NativeWidget* parent);
    bool SetProperty(const String& name, const PropertyValue& value) override;
    void ParentResized(int clientWidth, int clientHeight) override;
};

// Ticks come as messages of the loop and are not stored up: after a long
// handler at most one tick follows.
class TTimer : public TComponent {
public:
    static constexpr int kDefaultInterval = 1000;

    explicit TTimer(NativeWidget* parent);
    bool Enabled() const;
    // Enabling a running timer changes nothing; its period is not restarted.
    void SetEnabled(bool enabled);
    int Interval() const;
    void SetInterval(int milliseconds);
    bool SetProperty(const String& name, const PropertyValue& value) override;
    bool SetEvent(const String& name, TNotifyEvent handler) override;

private:
    TNotifyEvent onTimer_;
};
