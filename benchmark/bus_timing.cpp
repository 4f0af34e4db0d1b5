/*
 * Times the rounds that BusTimer collects. Each round measures, once each, 39 nanosleeps of 1 ms
 * at the starting timer slack, the same at 1 ns slack, 39 of the engine's own 1 ms pauses, a write
 * cycle and a read cycle on the engine, and the window's "Read data" command. Every figure goes
 * into its own list, and medians() reduces each list separately.
 */
#include "bus_timing.h"

#include "clocks.h"

#include "Dll_rw.h"
#include "bus_engine.h"
#include "sleep_milliseconds.h"

#include <sys/prctl.h>

#include <ctime>

namespace benchmark {

namespace {

// The slack sets how late nanosleep may wake. It is changed only around the timed loop and
// restored afterwards, so the other figures of the round run at the previous slack.
double osSleepsMs(long slackNs)
{
    const long before = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    prctl(PR_SET_TIMERSLACK, slackNs, 0, 0, 0);
    const double ms = timedMs([] {
        for (int i = 0; i < kWriteCyclePauses; ++i) {
            const timespec oneMs{0, 1000000};
            nanosleep(&oneMs, nullptr);
        }
    });
    prctl(PR_SET_TIMERSLACK, before, 0, 0, 0);
    return ms;
}

} // namespace

void BusTimer::measureRounds(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        startSlack_.push_back(osSleepsMs(startSlackNs_));
        leastSlack_.push_back(osSleepsMs(1));
        pauseFloor_.push_back(timedMs([] {
            for (int i = 0; i < kWriteCyclePauses; ++i) i2cbus::sleepMilliseconds(1);
        }));
        write_.push_back(timedMs([this] { bus_.WriteCycle(form_.DeviceAddress(), 0x55); }));
        read_.push_back(timedMs([this] { bus_.ReadCycle(form_.DeviceAddress()); }));
        command_.push_back(timedMs([this] { form_.ReadData(); }));
    }
}

BusTimes BusTimer::medians() const
{
    return {
        median(startSlack_), median(leastSlack_), median(pauseFloor_), median(write_), median(read_), median(command_)};
}

} // namespace benchmark
