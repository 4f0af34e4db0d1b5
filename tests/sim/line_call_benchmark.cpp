// Prints what one line call of the built port.dll costs, with the shared
// region off and on, with a capture, with all sixteen devices, and with a
// reader copying the region all the time. Figures only: nothing is judged.
// Usage: i2csim_line_call_benchmark [CYCLES]
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "expander_addresses.h"

#include "port_library.h"
#include "program_engine.h"
#include "raw_master.h"
#include "shared/shared_region.h"
#include "shared/state_reader.h"
#include "sim_variables.h"

namespace {

// Counts every call, including those made by the release, so the time is divided per line call
// rather than per cycle.
class CountedLines final : public LineAccess {
public:
    void dtr(int level) override { ++calls, lines.dtr(level); }
    void rts(int level) override { ++calls, lines.rts(level); }
    int dsr() override { return ++calls, lines.dsr(); }
    long calls = 0;

private:
    DllLines lines;
};

// One row of the table; region and capture choose whether their variable gets the path or an empty
// string, and devices is the variables' text as given.
struct Setting {
    const char* name;
    bool region;
    bool capture;
    const char* devices;
    bool reader;
};

double nsPerCall(const Setting& setting, int cycles, const std::string& region, const std::string& capture)
{
    setenv(i2csim::kRegionVariable, setting.region ? region.c_str() : "", 1);
    setenv(i2csim::kVcdVariable, setting.capture ? capture.c_str() : "", 1);
    setenv(i2csim::kDevicesVariable, setting.devices, 1);
    // SimReset makes the library read the variables just set before anything is timed.
    portEntry<SimResetFn>("SimReset")();

    std::atomic<bool> stop = false;
    std::optional<std::thread> reader;
    if (setting.reader) {
        reader.emplace([&] {
            i2csim::shared::MappedRegion view;
            std::string problem;
            // If the region cannot be attached the thread simply ends and the run goes on without
            // a reader.
            if (!view.attach(region, problem)) return;
            const i2csim::shared::StateReader state(*view.get());
            while (!stop) {
                // Copies the region and works out its changes over and over, only to load the
                // memory the driver writes.
                if (const auto bus = state.snapshot()) state.changes(*bus);
            }
        });
    }
    CountedLines lines;
    RawMaster(lines).release();
    ProgramEngine program(lines);
    const auto begin = std::chrono::steady_clock::now();
    // Every cycle goes to 0x40; the data runs 0 to 255 and wraps.
    for (int i = 0; i < cycles; ++i) program.WriteCycle(0x40, i & 0xFF);
    const auto elapsed = std::chrono::steady_clock::now() - begin;
    // Set after the clock is read, so stopping and joining the reader is not timed.
    stop = true;
    if (reader) reader->join();
    return std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(lines.calls);
}

} // namespace

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 20000;
    if (!portLibrary()) {
        std::fprintf(stderr, "cannot load %s: %s\n", SIM_PORT_DLL, dlerror());
        return 1;
    }
    // The process id keeps runs side by side from sharing a region or a capture file.
    const std::string region = "/i2csim-benchmark-" + std::to_string(getpid());
    const std::string capture = "/tmp/i2csim-benchmark-" + std::to_string(getpid()) + ".vcd";
    std::string all; // every expander address
    // Builds a comma-separated list: the first address bare, each later one after a comma.
    for (const unsigned address : i2cbus::kExpanderAddresses) all += (all.empty() ? "" : ",") + std::to_string(address);
    const Setting settings[] = {
        {"no region, 2 devices", false, false, "0x40,0x70", false},
        {"region, 2 devices", true, false, "0x40,0x70", false},
        {"region, 16 devices", true, false, all.c_str(), false},
        {"region and capture, 2 devices", true, true, "0x40,0x70", false},
        {"region, 2 devices, busy reader", true, false, "0x40,0x70", true},
    };
    std::printf("%d write cycles each, ns per line call (best of 3):\n", cycles);
    for (const Setting& setting : settings) {
        double best = 1e18;
        // The fastest of three rounds is kept, so a round slowed by something else on the machine
        // does not count.
        for (int round = 0; round < 3; ++round) best = std::min(best, nsPerCall(setting, cycles, region, capture));
        std::printf("  %-34s %7.1f\n", setting.name, best);
    }
    // Switching both off and resetting lets the library drop the region and the capture before
    // they are removed.
    setenv(i2csim::kRegionVariable, "", 1);
    setenv(i2csim::kVcdVariable, "", 1);
    portEntry<SimResetFn>("SimReset")();
    shm_unlink(region.c_str());
    std::remove(capture.c_str());
    return 0;
}
