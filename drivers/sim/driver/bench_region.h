#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/bus.h"
#include "core/line_change.h"

namespace i2csim {

// The bus shown to the bench through the shared region that I2CBUS_SIM_SHM
// names. The bench runs on Linux (and, built in, in the page); on Windows the
// driver has no region and shows the bus in its event log and capture alone.
class BenchRegion {
public:
    virtual ~BenchRegion() = default;

    // At the start of each line call: what the bench asked for. False once the
    // region is lost, with `problem` saying why; it is then to be given up.
    virtual bool applyRequests(i2csim::Bus& bus, std::string& problem) = 0;
    // At the end of each line call.
    virtual void publish(const i2csim::Bus& bus, std::uint64_t starts) = 0;
    virtual void recordChange(const i2csim::LineChange& change) = 0;
};

// The region the environment names, its history begun with the levels found
// and the simulated adapter named. Null when there is none, or with `problem`
// set when it is refused.
std::unique_ptr<BenchRegion> openBenchRegion(
    const i2csim::LineChange& levels, const std::string& adapter, std::string& problem);

} // namespace i2csim
