#include "bus_timing.h"

#include "clocks.h"

#include "Dll_rw.h"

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

BusTimes MeasureBusTimes(TForm1& form, long startSlackNs, int rounds)
{
    std::vector<double> startSlack, leastSlack, floor, write, read, command;
    for (int round = 0; round < rounds; ++round) {
        startSlack.push_back(OsSleepsMs(startSlackNs));
        leastSlack.push_back(OsSleepsMs(1));
        floor.push_back(TimedMs([&] {
            for (int i = 0; i < kWriteCyclePauses; ++i) Sleep(1);
        }));
        write.push_back(TimedMs([&] { form.WriteCycle(form.DeviceAddress(), 0x55); }));
        read.push_back(TimedMs([&] { form.ReadCycle(form.DeviceAddress()); }));
        command.push_back(TimedMs([&] { form.ReadData(); }));
    }
    return {Median(startSlack), Median(leastSlack), Median(floor), Median(write), Median(read), Median(command)};
}
