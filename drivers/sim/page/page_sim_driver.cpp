#include "page_sim_driver.h"

#include "core/bus.h"
#include "core/sim_config.h"
#include "device_names.h"
#include "expander_addresses.h"
#include "timing_diagram.h"

#include <emscripten.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The bench's requests wait in the worker (web/worker.js) until a line call
// takes them, as the desktop driver takes its bench's.
// clang-format off
EM_JS(int, bench_take_request, (char* buffer, int size), {
    const request = self.pageLink.takeBenchRequest();
    if (request === null) return 0;
    stringToUTF8(request, buffer, size);
    return 1;
});

EM_JS(void, bench_show, (const char* devices), { postMessage({ op: "bench", text: UTF8ToString(devices) }); });

EM_JS(void, bench_show_diagram, (const char* diagram), { postMessage({ op: "diagram", text: UTF8ToString(diagram) }); });

EM_JS(double, bench_clock_ms, (), { return performance.now(); });

EM_JS(void, bench_listen_idle, (), { self.pageLink.idle = () => _page_sim_idle(); });
// clang-format on

// Every line change, timed. The program ends its cycles without a STOP (SDA
// is high already), so a cycle is whole once the lines rest high: when the
// program waits for the operator with both lines high, the bench model
// decodes what came since the last one and lays it out, and the page draws it.
class CycleRecorder : public i2csim::LineObserver {
public:
    void onLines(bool scl, bool sda) override
    {
        changes_.push_back({static_cast<std::int64_t>(bench_clock_ms() * 1e6), scl, sda});
    }

    void programIdle()
    {
        const auto& last = changes_.back();
        if (changes_.size() < 2 || !last.scl || !last.sda) return;
        const auto cycles = bench::decodeCycles(changes_, last.timeNs + bench::kRestNs);
        if (!cycles.empty()) bench_show_diagram(Describe(bench::layOutCycle(changes_, cycles.back())).c_str());
        changes_.erase(changes_.begin(), changes_.end() - 1);
    }

private:
    // "summary", its duration in ns, "scl x level ...", "sda x level ...", then a line per label:
    // row (0 bytes, 1 bits), x0, x1, warning, text.
    static std::string Describe(const bench::TimingDiagram& diagram)
    {
        std::ostringstream text;
        text << diagram.summary << '\n' << diagram.durationNs << '\n';
        for (const auto* line : {&diagram.scl, &diagram.sda}) {
            for (const auto& step : *line) text << step.x << ' ' << step.level << ' ';
            text << '\n';
        }
        for (const auto& label : diagram.labels) {
            text << (label.row == bench::TimingDiagram::Row::Bits) << ' ' << label.x0 << ' ' << label.x1 << ' '
                 << label.warning << ' ' << label.text << '\n';
        }
        return text.str();
    }

    std::vector<i2csim::shared::LineChange> changes_{{0, true, true}};
};

class SimBus {
public:
    // The bench shows the devices from the start, before any line call.
    SimBus()
    {
        bus_.reset(i2csim::configFromValues(nullptr, nullptr).devices);
        bus_.setLineObserver(&recorder_);
        bench_listen_idle();
        show();
    }

    // The bench follows between the program's commands, so that a cycle
    // spends nothing on it.
    void programIdle()
    {
        show();
        recorder_.programIdle();
    }

    template <typename Call>
    std::int32_t lineCall(Call call)
    {
        takeRequests();
        return call(bus_);
    }

private:
    // "add 64", "remove 64", "inputs 64 251"
    void takeRequests()
    {
        char request[64];
        while (bench_take_request(request, sizeof request)) {
            std::istringstream in(request);
            std::string kind;
            int address = 0;
            int levels = 0xFF;
            in >> kind >> address >> levels;
            if (kind == "add") bus_.addDevice({static_cast<std::uint8_t>(address), 0xFF});
            if (kind == "remove") bus_.removeDevice(address);
            if (auto* device = bus_.device(address); device && kind == "inputs")
                device->setOutside(static_cast<std::uint8_t>(levels));
        }
    }

    // A line for each device ("device", address, latch, outside, pins, name)
    // and for each free address ("free", address, name); sent when it changed.
    void show()
    {
        // Compared first in numbers: the program goes idle at every tick.
        std::vector<std::array<int, 4>> state;
        for (const auto& device : bus_.devices())
            state.push_back({device.address(), device.latch(), device.outside(), device.pins()});
        if (state == shown_) return;
        shown_ = state;
        std::ostringstream devices;
        for (const auto address : i2cbus::kExpanderAddresses) {
            if (const auto* device = bus_.device(address)) {
                devices << "device " << int(address) << ' ' << int(device->latch()) << ' ' << int(device->outside())
                        << ' ' << int(device->pins()) << ' ' << bench::deviceName(address) << '\n';
            } else {
                devices << "free " << int(address) << ' ' << bench::deviceName(address) << '\n';
            }
        }
        bench_show(devices.str().c_str());
    }

    i2csim::Bus bus_;
    CycleRecorder recorder_;
    std::vector<std::array<int, 4>> shown_{{-1}};
};

SimBus& Bus()
{
    static SimBus bus;
    return bus;
}

std::int32_t OpenCom(const char*)
{
    return Bus().lineCall([](i2csim::Bus&) { return 1; });
}

std::int32_t SetDtr(std::int32_t level)
{
    return Bus().lineCall([level](i2csim::Bus& bus) {
        bus.setDtr(level != 0);
        return level != 0;
    });
}

std::int32_t SetRts(std::int32_t level)
{
    return Bus().lineCall([level](i2csim::Bus& bus) {
        bus.setRts(level != 0);
        return level != 0;
    });
}

std::int32_t GetDsr()
{
    return Bus().lineCall([](i2csim::Bus& bus) { return bus.sda() ? 1 : 0; });
}

} // namespace

// Called by the worker each time the program waits for the operator.
extern "C" EMSCRIPTEN_KEEPALIVE void page_sim_idle()
{
    Bus().programIdle();
}

const BuiltInLineDriver& PageSimDriver()
{
    static const BuiltInLineDriver driver{OpenCom, SetDtr, SetRts, GetDsr};
    Bus();
    return driver;
}
