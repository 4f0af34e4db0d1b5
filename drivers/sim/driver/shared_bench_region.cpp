/*
 * Backs the bench region with a shared mapped region. openBenchRegion takes the name from the
 * environment and owns the region. After that, each line call first takes the bench's requests and
 * then publishes a snapshot of the bus, while every line change goes into the region's history
 * through the same publisher. Once the region is found lost, applyRequests returns false and
 * BusMirror drops it.
 */
#include "driver/bench_region.h"

#include <optional>

#include "driver/bench_requests.h"
#include "shared/shared_region.h"
#include "shared/state_publisher.h"
#include "sim_variables.h"

namespace i2csim {

namespace {

std::string regionProblem(const char* what, const std::string& name, const std::string& problem)
{
    return std::string(what) + " " + i2csim::kRegionVariable + "=\"" + name + "\": " + problem;
}

class SharedBenchRegion final : public BenchRegion {
public:
    explicit SharedBenchRegion(std::string name) : name_(std::move(name)) {}

    // The publisher exists only after own succeeds. The other methods use it unchecked, relying on
    // openBenchRegion to discard a region whose own failed.
    bool own(const LineChange& levels, const std::string& adapter, std::string& problem)
    {
        if (!region_.own(name_, problem)) {
            problem = regionProblem("no shared state", name_, problem);
            return false;
        }
        publisher_.emplace(*region_.get());
        publisher_->publishAdapter(adapter);
        // The owner's history begins with the levels it found.
        publisher_->recordChange(levels);
        return true;
    }

    bool applyRequests(i2csim::Bus& bus, std::string& problem) override
    {
        const auto requests = publisher_->takeRequests();
        // Checked after reading: what came from zero pages is no request.
        if (region_.lost()) {
            problem = regionProblem("shared state lost", name_, shared::MappedRegion::kLostReason);
            return false;
        }
        if (requests) applyBenchRequests(*requests, bus);
        return true;
    }

    void publish(const i2csim::Bus& bus, std::uint64_t starts) override
    {
        shared::BusSnapshot snapshot{
            .scl = bus.scl(), .sda = bus.sda(), .dtr = bus.dtr(), .rts = bus.rts(), .starts = starts};
        // Each present device goes into the slot of its address. Slots with no device are left as
        // the snapshot was built.
        for (const auto& device : bus.devices()) {
            snapshot.devices[shared::slotOfAddress(device.address())] = {.address = device.address(),
                .present = true,
                .latch = device.latch(),
                .outside = device.outside(),
                .pins = device.pins()};
        }
        publisher_->publish(snapshot);
    }

    void recordChange(const LineChange& change) override { publisher_->recordChange(change); }

private:
    std::string name_;
    shared::MappedRegion region_;
    // Declared after the region: let go of before it is unmapped.
    std::optional<shared::StatePublisher> publisher_;
};

} // namespace

std::unique_ptr<BenchRegion> openBenchRegion(const LineChange& levels, const std::string& adapter, std::string& problem)
{
    const std::string name = shared::regionName();
    // An empty name means no region is wanted. It returns null with no problem set, so nothing is
    // reported.
    if (name.empty()) return nullptr;
    auto region = std::make_unique<SharedBenchRegion>(name);
    if (!region->own(levels, adapter, problem)) return nullptr;
    return region;
}

} // namespace i2csim
