#include "companion_runs.h"

#include "clocks.h"
#include "program_run.h"

#include <sim_variables.h>

#include <sys/wait.h>

#include <stdexcept>
#include <utility>

namespace benchmark {

namespace {

const std::vector<std::string> kWrite{"write", "0x40", "85"};
const std::vector<std::string> kScan{"scan"};

} // namespace

CompanionTimer::CompanionTimer(std::string program) : program_(std::move(program))
{
    timeRun(kWrite); // fills the caches; not counted
}

void CompanionTimer::measureRuns(int writes, int scans)
{
    for (int run = 0; run < writes; ++run) writes_.push_back(timeRun(kWrite));
    for (int run = 0; run < scans; ++run) scans_.push_back(timeRun(kScan));
}

CompanionTimes CompanionTimer::medians() const
{
    return {median(writes_), median(scans_)};
}

double CompanionTimer::timeRun(const std::vector<std::string>& command) const
{
    std::vector<std::string> arguments{program_};
    arguments.insert(arguments.end(), command.begin(), command.end());
    // The benchmark's own driver holds the simulator's shared region.
    const std::string noSharedRegion = std::string(i2csim::kRegionVariable) + "=";
    const double start = wallMs();
    const pid_t pid = spawnProgram(arguments, {noSharedRegion}, true);
    int status = 0;
    waitpid(pid, &status, 0);
    const double end = wallMs();
    // The default devices are at 0x40 and 0x70: both runs find one.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program_ + " " + command.front() + " did not succeed");
    return end - start;
}

} // namespace benchmark
