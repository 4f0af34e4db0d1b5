#include "driver/bus_mirror.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/monotonic_clock.h"
#include "sim_variables.h"

namespace shared = i2csim::shared;

void BusMirror::open(i2csim::Bus& bus)
{
    close();
    scl_ = bus.scl();
    sda_ = bus.sda();
    const std::string name = shared::regionName();
    std::string problem;
    if (!name.empty() && region_.own(name, problem)) {
        publisher_.emplace(*region_.get());
        starts_ = region_.get()->bus.starts.load(std::memory_order_relaxed);
    } else if (!name.empty() && !regionProblemReported_) {
        // The bus works on without it; only the bench cannot see it.
        std::fprintf(
            stderr, "i2csim: no shared state %s=\"%s\": %s\n", i2csim::kRegionVariable, name.c_str(), problem.c_str());
        regionProblemReported_ = true;
    }
    vcd_.open(std::getenv(i2csim::kVcdVariable), {.timeNs = stamp(), .scl = scl_, .sda = sda_});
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
    if (!requests) return;
    for (std::size_t slot = 0; slot < shared::kDeviceSlots; ++slot) {
        const std::uint8_t address = shared::addressOfSlot(slot);
        if (const auto present = requests->presence[slot]) {
            if (*present) {
                bus.addDevice({.address = address});
            } else {
                bus.removeDevice(address);
            }
        }
        if (const auto levels = requests->outside[slot]) {
            if (auto* device = bus.device(address)) device->setOutside(*levels);
        }
    }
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
    const shared::LineChange change{.timeNs = stamp(), .scl = scl, .sda = sda};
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
