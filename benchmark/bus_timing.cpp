#include "bus_timing.h"

#include "clocks.h"

#include "Dll_rw.h"
#include "bus_engine.h"
#include "sleep_milliseconds.h"

#include <sys/prctl.h>

#include <ctime>
#include <functional>

namespace {

double TimedMs(const std::function<void()>& work)
{
    const double start = WallMs();
    work();
    return WallMs() - start;
}

double OsSleepsMs(long slackNs)
{
    const long before = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    prctl(PR_SET_TIMERSLACK, slackNs, 0, 0, 0);
    const double ms = TimedMs([] {
        for (int i = 0; i < kWriteCyclePauses; ++i) {
            const timespec oneMs{0, 1000000};
            nanosleep(&oneMs, nullptr);
        }
    });
    prctl(PR_SET_TIMERSLACK, before, 0, 0, 0);
    return ms;
}

} // namespace

void BusTimer::MeasureRounds(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        startSlack_.push_back(OsSleepsMs(startSlackNs_));
        leastSlack_.push_back(OsSleepsMs(1));
        pauseFloor_.push_back(TimedMs([] {
            for (int i = 0; i < kWriteCyclePauses; ++i) SleepMilliseconds(1);
        }));
        write_.push_back(TimedMs([this] { bus_.WriteCycle(form_.DeviceAddress(), 0x55); }));
        read_.push_back(TimedMs([this] { bus_.ReadCycle(form_.DeviceAddress()); }));
        command_.push_back(TimedMs([this] { form_.ReadData(); }));
    }
}

BusTimes BusTimer::Medians() const
{
    return {
        Median(startSlack_), Median(leastSlack_), Median(pauseFloor_), Median(write_), Median(read_), Median(command_)};
}
