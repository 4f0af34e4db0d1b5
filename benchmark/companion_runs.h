// i2cbus from process start to exit, as a script runs it: one write, and a
// scan of the 16 addresses, on the simulated expander beside it.
#pragma once

#include <string>
#include <vector>

namespace benchmark {

struct CompanionTimes {
    double writeMs;
    double scanMs;
};

class CompanionTimer {
public:
    explicit CompanionTimer(std::string program);
    // Each call times these runs, taking turns with the benchmark's other figures.
    void measureRuns(int writes, int scans);
    CompanionTimes medians() const;

private:
    double timeRun(const std::vector<std::string>& command) const;

    std::string program_;
    std::vector<double> writes_, scans_;
};

} // namespace benchmark
