/*
 * Runs a Win32 timer on its owner's window under a process-wide id; the window offers each
 * WM_TIMER to its timers' Tick, and the one whose id matches calls onTick.
 */
#include "native_timer.h"

namespace {

UINT_PTR NextTimerId()
{
    static UINT_PTR last = 0;
    return ++last;
}

} // namespace

Win32Timer::Win32Timer(Win32Window* owner) : Win32Object(owner), window_(owner->Handle()), id_(NextTimerId()) {}

Win32Timer::~Win32Timer()
{
    SetActive(false);
}

void Win32Timer::SetActive(bool active)
{
    active_ = active;
    if (active)
        SetTimer(window_, id_, static_cast<UINT>(interval_), nullptr);
    else
        KillTimer(window_, id_);
}

void Win32Timer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    // SetTimer on a live id replaces that timer, so the period starts anew.
    if (active_) SetActive(true);
}

bool Win32Timer::Tick(UINT_PTR id)
{
    if (id != id_ || !active_) return false;
    if (onTick) onTick();
    return true;
}
