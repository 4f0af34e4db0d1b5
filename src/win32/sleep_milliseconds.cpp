#include "sleep_milliseconds.h"

#include <windows.h>

#include <timeapi.h>

namespace i2cbus {

namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803), newer than
// MinGW-w64 10's headers.
constexpr DWORD kHighResolutionTimer = 0x00000002;

// By default a sleep ends at the system's next timer tick, every 15.6 ms, and
// a bus cycle is 39 sleeps of 1 ms. A high-resolution waitable timer wakes on
// time; where the system has none, the tick is made 1 ms for the whole run.
class PauseTimer {
public:
    PauseTimer()
        : timer_(CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_MODIFY_STATE | SYNCHRONIZE))
    {
        if (!timer_) finerTick();
    }
    ~PauseTimer()
    {
        if (timer_) CloseHandle(timer_);
    }
    PauseTimer(const PauseTimer&) = delete;
    PauseTimer& operator=(const PauseTimer&) = delete;

    void sleep(uint32_t milliseconds)
    {
        LARGE_INTEGER due{};
        due.QuadPart = -static_cast<LONGLONG>(milliseconds) * 10000; // relative, in 100 ns
        if (timer_ && SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)
            && WaitForSingleObject(timer_, INFINITE) == WAIT_OBJECT_0)
            return;
        Sleep(milliseconds);
    }

private:
    static void finerTick()
    {
        static const bool asked = timeBeginPeriod(1) == TIMERR_NOERROR;
        static_cast<void>(asked);
    }

    HANDLE timer_;
};

} // namespace

void sleepMilliseconds(uint32_t milliseconds)
{
    // A waitable timer wakes every thread that waits on it: one per thread.
    thread_local PauseTimer timer;
    timer.sleep(milliseconds);
}

} // namespace i2cbus
