#include "driver/bus_mirror.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/monotonic_clock.h"
#include "sim_variables.h"

namespace i2csim {

void BusMirror::open(i2csim::Bus& bus, const std::string& adapter)
{
    close();
    scl_ = bus.scl();
    sda_ = bus.sda();
    const LineChange levels{.timeNs = stamp(), .scl = scl_, .sda = sda_};
    std::string problem;
    bench_ = openBenchRegion(levels, adapter, problem);
    if (bench_) starts_ = 0;
    reportRegionProblem(std::move(problem));
    vcd_.open(std::getenv(i2csim::kVcdVariable), levels);
    // With neither, a line change costs nothing extra: no clock is read.
    bus.setLineObserver(bench_ || vcd_.isOpen() ? this : nullptr);
    publish(bus);
}

void BusMirror::close()
{
    vcd_.close();
    bench_.reset();
}

void BusMirror::applyRequests(i2csim::Bus& bus)
{
    std::string problem;
    if (!bench_ || bench_->applyRequests(bus, problem)) return;
    bench_.reset();
    reportRegionProblem(std::move(problem));
}

void BusMirror::reportRegionProblem(std::string problem)
{
    // The bus works on without it; only the bench cannot see it. Said once,
    // not again on each reset.
    if (problem.empty() || problem == reportedProblem_) return;
    std::fprintf(stderr, "i2csim: %s\n", problem.c_str());
    reportedProblem_ = std::move(problem);
}

void BusMirror::publish(const i2csim::Bus& bus)
{
    if (bench_) bench_->publish(bus, starts_);
}

void BusMirror::onLines(bool scl, bool sda)
{
    if (scl && scl_ && sda_ && !sda) ++starts_;
    scl_ = scl;
    sda_ = sda;
    const LineChange change{.timeNs = stamp(), .scl = scl, .sda = sda};
    if (bench_) bench_->recordChange(change);
    vcd_.record(change);
}

std::int64_t BusMirror::stamp()
{
    // Strictly increasing: two changes in one line call keep their order.
    const std::int64_t time = shared::monotonicNs();
    lastStamp_ = time > lastStamp_ ? time : lastStamp_ + 1;
    return lastStamp_;
}

} // namespace i2csim
