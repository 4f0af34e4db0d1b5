// Windows has no bench: the bus shows itself in the event log and the
// waveform capture, and I2CBUS_SIM_SHM means nothing here.
#include "driver/bench_region.h"

namespace i2csim {

std::unique_ptr<BenchRegion> openBenchRegion(const i2csim::LineChange&, const std::string&, std::string&)
{
    return nullptr;
}

} // namespace i2csim
