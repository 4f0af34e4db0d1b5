#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/bus.h"
#include "driver/bench_region.h"
#include "driver/vcd_writer.h"

namespace i2csim {

// Shows the bus outside the process: the bench's region, where there is one,
// and the waveform capture. Every single line change is stamped and recorded.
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
    void reportRegionProblem(std::string problem);

    std::unique_ptr<BenchRegion> bench_;
    VcdWriter vcd_;
    std::uint64_t starts_ = 0;
    bool scl_ = true;
    bool sda_ = true;
    std::int64_t lastStamp_ = 0;
    std::string reportedProblem_;
};

} // namespace i2csim
