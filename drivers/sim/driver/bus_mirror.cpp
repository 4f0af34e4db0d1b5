#include "driver/bus_mirror.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/bench_requests.h"
#include "shared/monotonic_clock.h"
#include "sim_variables.h"

namespace i2csim {

void BusMirror::open(i2csim::Bus& bus)
{
    close();
    scl_ = bus.scl();
    sda_ = bus.sda();
    const LineChange levels{.timeNs = stamp(), .scl = scl_, .sda = sda_};
    regionName_ = shared::regionName();
    std::string problem;
    if (!regionName_.empty() && region_.own(regionName_, problem)) {
        publisher_.emplace(*region_.get());
        starts_ = 0;
        // The owner's history begins with the levels it found.
        publisher_->recordChange(levels);
    } else if (!regionName_.empty()) {
        reportRegionProblem("no shared state", problem);
    }
    vcd_.open(std::getenv(i2csim::kVcdVariable), levels);
    // With neither, a line change costs nothing extra: no clock is read.
    bus.setLineObserver(publisher_ || vcd_.isOpen() ? this : nullptr);
    publish(bus);
}

void BusMirror::close()
{
    vcd_.close();
    publisher_.reset();
    region_.unmap();
}

void BusMirror::applyRequests(i2csim::Bus& bus)
{
    if (!publisher_) return;
    const auto requests = publisher_->takeRequests();
    // Checked after reading: what came from zero pages is no request.
    if (region_.lost()) {
        publisher_.reset();
        region_.unmap();
        reportRegionProblem("shared state lost", shared::MappedRegion::kLostReason);
        return;
    }
    if (requests) applyBenchRequests(*requests, bus);
}

void BusMirror::reportRegionProblem(const char* what, const std::string& problem)
{
    // The bus works on without it; only the bench cannot see it. Said once,
    // not again on each reset.
    std::string message = std::string(what) + " " + i2csim::kRegionVariable + "=\"" + regionName_ + "\": " + problem;
    if (message == reportedProblem_) return;
    std::fprintf(stderr, "i2csim: %s\n", message.c_str());
    reportedProblem_ = std::move(message);
}

void BusMirror::publish(const i2csim::Bus& bus)
{
    if (!publisher_) return;
    shared::BusSnapshot snapshot{
        .scl = bus.scl(), .sda = bus.sda(), .dtr = bus.dtr(), .rts = bus.rts(), .starts = starts_};
    for (const auto& device : bus.devices()) {
        snapshot.devices[shared::slotOfAddress(device.address())] = {.address = device.address(),
            .present = true,
            .latch = device.latch(),
            .outside = device.outside(),
            .pins = device.pins()};
    }
    publisher_->publish(snapshot);
}

void BusMirror::onLines(bool scl, bool sda)
{
    if (scl && scl_ && sda_ && !sda) ++starts_;
    scl_ = scl;
    sda_ = sda;
    const LineChange change{.timeNs = stamp(), .scl = scl, .sda = sda};
    if (publisher_) publisher_->recordChange(change);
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
