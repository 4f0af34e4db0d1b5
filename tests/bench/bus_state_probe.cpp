// Prints what the simulated driver shows in its shared region, for the
// end-to-end test: the owner, the START count, each device, and the data
// bytes of the whole write cycles still in the ring, per address.
// Usage: bus_state_probe REGION_NAME; exit code 1 while there is no region
// or it is refused.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bus_decoder.h"
#include "shared/monotonic_clock.h"
#include "shared/shared_region.h"
#include "shared/state_reader.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REGION_NAME\n", argv[0]);
        return 2;
    }
    i2csim::shared::MappedRegion region;
    std::string problem;
    if (!region.attach(argv[1], problem)) {
        if (!problem.empty()) std::fprintf(stderr, "refused: %s\n", problem.c_str());
        return 1;
    }
    const i2csim::shared::StateReader reader(*region.get());
    const auto bus = reader.snapshot();
    if (!bus) return 1;
    std::printf("owner %d\nstarts %llu\n", reader.ownerPid(), static_cast<unsigned long long>(bus->starts));
    for (const auto& device : bus->devices) {
        if (!device.present) continue;
        std::printf(
            "device 0x%02X latch %u outside %u pins %u\n", device.address, device.latch, device.outside, device.pins);
    }
    const auto changes = reader.changes(*bus);
    std::map<int, std::vector<int>> written;
    for (const auto& cycle : bench::decodeCycles(changes, i2csim::shared::monotonicNs())) {
        if (cycle.bytes.size() == 2 && (cycle.bytes[0].value & 1) == 0) {
            written[cycle.bytes[0].value].push_back(cycle.bytes[1].value);
        }
    }
    for (const auto& [address, values] : written) {
        std::printf("written 0x%02X:", address);
        for (int value : values) std::printf(" %d", value);
        std::printf("\n");
    }
    return 0;
}
