// A timer of the form, as the form library's: SetTimer on the form's
// window, its ticks WM_TIMER messages of the loop, never stored up.
#pragma once

#include "native_window.h"

class Win32Timer : public Win32Object {
public:
    explicit Win32Timer(Win32Window* owner);
    ~Win32Timer() override;

    bool Active() const { return active_; }
    void SetActive(bool active);
    int Interval() const { return interval_; }
    // A running timer starts its period anew.
    void SetInterval(int milliseconds);

    // The tick for this timer's id, if it is this timer's.
    bool Tick(UINT_PTR id);
    std::function<void()> onTick;

private:
    HWND window_;
    UINT_PTR id_;
    int interval_ = 0;
    bool active_ = false;
};
