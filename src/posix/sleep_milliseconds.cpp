#include "sleep_milliseconds.h"

#include <sys/prctl.h>

#include <cerrno>
#include <ctime>

namespace i2cbus {

namespace {

// By default the kernel may let a sleep run over by 50 us, on top of its
// wake-up latency, and a bus cycle is 39 sleeps of 1 ms. The slack is per
// thread, so each sleeping thread asks once.
void askForLeastTimerSlack()
{
    thread_local const bool asked = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    static_cast<void>(asked);
}

} // namespace

void sleepMilliseconds(uint32_t milliseconds)
{
    askForLeastTimerSlack();
    timespec remaining{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {}
}

} // namespace i2cbus
