#include "page_bench_link.h"

#include "device_names.h"
#include "expander_addresses.h"
#include "page_protocol.h"
#include "timing_diagram.h"

#include <emscripten.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace bench {
namespace {

// What goes to the page is web/page_protocol.json's.
// clang-format off
EM_JS(void, bench_post, (const char* operation, const char* lines), {
    postMessage({ op: UTF8ToString(operation), text: UTF8ToString(lines) });
});

EM_JS(double, bench_clock_ms, (), { return performance.now(); });

EM_JS(int, bench_looked_at, (), { return self.pageLink.benchLookedAt(); });

EM_JS(void, bench_listen_idle, (), { self.pageLink.idle = (waitMs) => _page_bench_idle(waitMs); });
// clang-format on

void post(pageprotocol::ToPage operation, const std::string& lines)
{
    const std::string name(pageprotocol::shapeOf(operation).name);
    bench_post(name.c_str(), lines.c_str());
}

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

    // Laid out only when shown: not while the bench is out of view (the
    // last command's cycles wait for it), and while the modes run (the next
    // tick is due at once) at most every kModeRefreshMs, which keeps the
    // work between ticks small.
    void programIdle(double waitMs, bool lookedAt)
    {
        const auto last = changes_.back();
        if (changes_.size() >= 2 && last.scl && last.sda) {
            undrawn_.swap(changes_);
            changes_.assign(1, last);
        }
        const double now = bench_clock_ms();
        if (undrawn_.empty() || !lookedAt || (waitMs < kBusyWaitMs && now - shownAt_ < kModeRefreshMs)) return;
        const auto cycles = decodeCycles(undrawn_, undrawn_.back().timeNs + kRestNs);
        if (!cycles.empty()) {
            post(pageprotocol::ToPage::Diagram, describe(layOutCycle(undrawn_, cycles.back())));
            shownAt_ = now;
        }
        undrawn_.clear();
    }

private:
    static constexpr double kBusyWaitMs = 2;
    static constexpr double kModeRefreshMs = 500;

    // The protocol's diagram: its header lines, then a label line per label.
    static std::string describe(const TimingDiagram& diagram)
    {
        std::ostringstream text;
        text << diagram.summary << '\n' << diagram.durationNs << '\n';
        for (const auto* line : {&diagram.scl, &diagram.sda}) {
            for (const auto& step : *line) text << step.x << ' ' << step.level << ' ';
            text << '\n';
        }
        for (const auto& label : diagram.labels) {
            text << pageprotocol::lineOf<pageprotocol::DiagramLine::Label>(
                label.text, label.row == TimingDiagram::Row::Bits, label.x0, label.x1, label.warning)
                 << '\n';
        }
        return text.str();
    }

    std::vector<LineChange> changes_{{0, true, true}};
    std::vector<LineChange> undrawn_; // the last command's, not laid out yet
    double shownAt_ = -kModeRefreshMs;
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
    // spends nothing on it, and only while the operator can see it: when it
    // comes into view again, it is shown afresh.
    void programIdle(double waitMs)
    {
        const int lookedAt = bench_looked_at();
        if (lookedAt != lookedAtSeen_) shown_.reset();
        lookedAtSeen_ = lookedAt;
        if (lookedAt % 2) show();
        recorder_.programIdle(waitMs, lookedAt % 2 != 0);
    }

private:
    // A line for each expander address, a device or a free place; sent when it changed.
    void show()
    {
        // Compared first in numbers: the program goes idle at every tick.
        std::vector<std::array<int, 4>> state;
        for (const auto& device : bus_.devices())
            state.push_back({device.address(), device.latch(), device.outside(), device.pins()});
        if (shown_ == state) return;
        shown_ = state;
        using pageprotocol::BenchLine;
        std::string lines;
        for (const auto address : i2cbus::kExpanderAddresses) {
            const auto name = deviceName(address);
            if (const auto* device = bus_.device(address)) {
                lines += pageprotocol::lineOf<BenchLine::Device>(
                    name, int(address), int(device->latch()), int(device->outside()), int(device->pins()));
            } else {
                lines += pageprotocol::lineOf<BenchLine::Free>(name, int(address));
            }
            lines += '\n';
        }
        post(pageprotocol::ToPage::Bench, lines);
    }

    i2csim::Bus& bus_;
    CycleRecorder recorder_;
    std::optional<std::vector<std::array<int, 4>>> shown_;
    int lookedAtSeen_ = -1;
};

PageBench* linked = nullptr;

} // namespace

void linkPageBench(i2csim::Bus& bus)
{
    static PageBench bench(bus);
    linked = &bench;
}

} // namespace bench

// Called by the worker each time the program waits, for the operator or
// for its next tick (then waitMs is short).
extern "C" EMSCRIPTEN_KEEPALIVE void page_bench_idle(double waitMs)
{
    if (bench::linked) bench::linked->programIdle(waitMs);
}
