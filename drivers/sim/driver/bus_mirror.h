#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/bus.h"
#include "driver/vcd_writer.h"
#include "shared/shared_region.h"
#include "shared/state_publisher.h"

namespace i2csim {

// Shows the bus outside the process: the shared region for the bench, and
// the waveform capture. Every single line change is stamped and recorded.
class BusMirror final : public i2csim::LineObserver {
public:
    // Reads I2CBUS_SIM_SHM and I2CBUS_SIM_VCD; watches the bus from now on.
    // The adapter's name goes into the region for the bench.
    void open(i2csim::Bus& bus, const std::string& adapter);
    void close();

    // At the start of each line call: what the bench asked for.
    void applyRequests(i2csim::Bus& bus);
    // At the end of each line call.
    void publish(const i2csim::Bus& bus);

    void onLines(bool scl, bool sda) override;

private:
    std::int64_t stamp();
    void reportRegionProblem(const char* what, const std::string& problem);

    i2csim::shared::MappedRegion region_;
    std::optional<i2csim::shared::StatePublisher> publisher_;
    VcdWriter vcd_;
    std::uint64_t starts_ = 0;
    bool scl_ = true;
    bool sda_ = true;
    std::int64_t lastStamp_ = 0;
    std::string regionName_;
    std::string reportedProblem_;
};

} // namespace i2csim
