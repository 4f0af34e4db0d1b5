#include "page_bench_link.h"

#include "device_names.h"
#include "expander_addresses.h"
#include "timing_diagram.h"

#include <emscripten.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace bench {
namespace {

// clang-format off
EM_JS(void, bench_show, (const char* devices), { postMessage({ op: "bench", text: UTF8ToString(devices) }); });

EM_JS(void, bench_show_diagram, (const char* diagram), { postMessage({ op: "diagram", text: UTF8ToString(diagram) }); });

EM_JS(double, bench_clock_ms, (), { return performance.now(); });

EM_JS(void, bench_listen_idle, (), { self.pageLink.idle = () => _page_bench_idle(); });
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
        const auto cycles = decodeCycles(changes_, last.timeNs + kRestNs);
        if (!cycles.empty()) bench_show_diagram(describe(layOutCycle(changes_, cycles.back())).c_str());
        changes_.erase(changes_.begin(), changes_.end() - 1);
    }

private:
    // "summary", its duration in ns, "scl x level ...", "sda x level ...", then a line per label:
    // row (0 bytes, 1 bits), x0, x1, warning, text.
    static std::string describe(const TimingDiagram& diagram)
    {
        std::ostringstream text;
        text << diagram.summary << '\n' << diagram.durationNs << '\n';
        for (const auto* line : {&diagram.scl, &diagram.sda}) {
            for (const auto& step : *line) text << step.x << ' ' << step.level << ' ';
            text << '\n';
        }
        for (const auto& label : diagram.labels) {
            text << (label.row == TimingDiagram::Row::Bits) << ' ' << label.x0 << ' ' << label.x1 << ' '
                 << label.warning << ' ' << label.text << '\n';
        }
        return text.str();
    }

    std::vector<LineChange> changes_{{0, true, true}};
};

class PageBench {
public:
    // The bench shows the devices from the start, before any line call.
    explicit PageBench(i2csim::Bus& bus) : bus_(bus)
    {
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

private:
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
                        << ' ' << int(device->pins()) << ' ' << deviceName(address) << '\n';
            } else {
                devices << "free " << int(address) << ' ' << deviceName(address) << '\n';
            }
        }
        bench_show(devices.str().c_str());
    }

    i2csim::Bus& bus_;
    CycleRecorder recorder_;
    std::vector<std::array<int, 4>> shown_{{-1}};
};

PageBench* linked = nullptr;

} // namespace

void linkPageBench(i2csim::Bus& bus)
{
    static PageBench bench(bus);
    linked = &bench;
}

} // namespace bench

// Called by the worker each time the program waits for the operator.
extern "C" EMSCRIPTEN_KEEPALIVE void page_bench_idle()
{
    if (bench::linked) bench::linked->programIdle();
}
