// Feeds arbitrary contents of the shared region to both sides that read it:
// the driver's intake of the bench's requests, and the bench's reader with
// its cycle decoder and diagram layout. Another process of the user can
// write anything there; neither side may then touch memory outside its own,
// and the bus must go on working: every device on it at an expander address,
// none twice, each acknowledging and latching a byte written to it.
//
// Input: byte 0 holds flags (bit 0: the ring entries in the driver's range
// are marked whole, so that their contents reach the decoder); the bytes
// after it are the region as the driver found it when it took over (the rest
// zero), and they also overwrite the request words afterwards, as a bench
// would.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bus_decoder.h"
#include "bus_lines.h"
#include "driver/bench_requests.h"
#include "raw_master.h"
#include "shared/state_publisher.h"
#include "shared/state_reader.h"
#include "timing_diagram.h"

namespace {

using namespace i2csim::shared;

void check(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

void overlay(void* target, std::size_t size, const std::uint8_t* data, std::size_t length)
{
    std::memcpy(target, data, length < size ? length : size);
}

void driverIntake(Region& region, const std::uint8_t* data, std::size_t size)
{
    StatePublisher publisher(region);
    overlay(&region.requests, sizeof(region.requests), data, size);
    region.requests.generation.fetch_add(1);
    i2csim::Bus bus(std::vector<i2csim::DeviceSetup>{{.address = 0x40}, {.address = 0x70}});
    if (const auto requests = publisher.takeRequests()) applyBenchRequests(*requests, bus);

    bool seen[kDeviceSlots] = {};
    std::vector<std::uint8_t> addresses;
    for (const auto& device : bus.devices()) {
        const int slot = slotOfAddress(device.address());
        check(slot >= 0 && addressOfSlot(static_cast<std::size_t>(slot)) == device.address(), "no expander address");
        check(!seen[slot], "an address twice");
        seen[slot] = true;
        addresses.push_back(device.address());
    }
    BusLines lines(bus);
    RawMaster master(lines);
    master.release();
    for (const std::uint8_t address : addresses) {
        master.start();
        master.sendBits(address, 8);
        check(master.acknowledgeClock(), "a device did not acknowledge its address");
        master.sendBits(0x5A, 8);
        check(master.acknowledgeClock(), "a device did not acknowledge a byte");
        master.release();
        check(bus.device(address)->latch() == 0x5A, "a written byte was not latched");
    }
}

void benchReader(Region& region, bool sealRing)
{
    const StateReader reader(region);
    if (sealRing) {
        const std::uint64_t end = region.bus.lineChanges.load();
        for (std::uint64_t back = 1; back <= kRingSize && back <= end; ++back) {
            region.ring[(end - back) % kRingSize].sequence.store(2 * (end - back) + 2);
        }
    }
    const auto bus = reader.snapshot();
    if (!bus) return;
    const auto changes = reader.changes(*bus);
    check(changes.size() <= kRingSize, "more changes than the ring holds");
    check(changes.size() <= bus->lineChanges - bus->firstChange, "changes from before the owner");
    const std::int64_t now = changes.empty() ? 0 : changes.back().timeNs + bench::kRestNs;
    for (const auto& cycle : bench::decodeCycles(changes, now)) {
        check(cycle.firstChange < cycle.endChange && cycle.endChange <= changes.size(), "a cycle outside the input");
        bench::layOutCycle(changes, cycle);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const bool sealRing = (data[0] & 1) != 0;
    ++data;
    --size;
    auto found = std::make_unique<Region>();
    overlay(found.get(), sizeof(Region), data, size);
    auto forBench = std::make_unique<Region>();
    overlay(forBench.get(), sizeof(Region), data, size);
    driverIntake(*found, data, size);
    benchReader(*forBench, sealRing);
    return 0;
}
