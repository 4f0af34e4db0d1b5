#include "page_sim_driver.h"

#include "core/bus.h"
#include "core/sim_config.h"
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

namespace {

// The bench's latest requests wait in the worker (web/bench_requests.js)
// until a line call takes them, as the desktop driver takes its bench's.
// What goes to the page and back is web/page_protocol.json's.
// clang-format off
EM_JS(int, bench_take_request, (int* kind, int* address, int* levels), {
    const request = self.pageLink.takeBenchRequest();
    if (request === null) return 0;
    [HEAP32[kind >> 2], HEAP32[address >> 2], HEAP32[levels >> 2]] = request;
    return 1;
});

EM_JS(void, bench_post, (const char* operation, const char* lines), {
    postMessage({ op: UTF8ToString(operation), text: UTF8ToString(lines) });
});

EM_JS(double, bench_clock_ms, (), { return performance.now(); });

EM_JS(int, bench_looked_at, (), { return self.pageLink.benchLookedAt(); });

EM_JS(void, bench_listen_idle, (), { self.pageLink.idle = (waitMs) => _page_sim_idle(waitMs); });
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
        const auto cycles = bench::decodeCycles(undrawn_, undrawn_.back().timeNs + bench::kRestNs);
        if (!cycles.empty()) {
            const auto name = std::string(pageprotocol::shapeOf(pageprotocol::ToPage::Diagram).name);
            bench_post(name.c_str(), Describe(bench::layOutCycle(undrawn_, cycles.back())).c_str());
            shownAt_ = now;
        }
        undrawn_.clear();
    }

    static constexpr double kBusyWaitMs = 2;
    static constexpr double kModeRefreshMs = 500;

    // The protocol's diagram: its header lines, then a label line per label.
    static std::string Describe(const bench::TimingDiagram& diagram)
    {
        std::ostringstream text;
        text << diagram.summary << '\n' << diagram.durationNs << '\n';
        for (const auto* line : {&diagram.scl, &diagram.sda}) {
            for (const auto& step : *line) text << step.x << ' ' << step.level << ' ';
            text << '\n';
        }
        for (const auto& label : diagram.labels) {
            text << pageprotocol::lineOf<pageprotocol::DiagramLine::Label>(
                label.text, label.row == bench::TimingDiagram::Row::Bits, label.x0, label.x1, label.warning)
                 << '\n';
        }
        return text.str();
    }

    std::vector<i2csim::shared::LineChange> changes_{{0, true, true}};
    std::vector<i2csim::shared::LineChange> undrawn_; // the last command's, not laid out yet
    double shownAt_ = -kModeRefreshMs;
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

    template <typename Call>
    std::int32_t lineCall(Call call)
    {
        takeRequests();
        return call(bus_);
    }

private:
    // A new device starts with its outputs high (latch 0xFF) and nothing pulled.
    void takeRequests()
    {
        using pageprotocol::BenchRequest;
        int kind = 0;
        int address = 0;
        int levels = 0;
        while (bench_take_request(&kind, &address, &levels)) {
            switch (static_cast<BenchRequest>(kind)) {
            case BenchRequest::Add:
                bus_.addDevice({static_cast<std::uint8_t>(address), 0xFF});
                break;
            case BenchRequest::Remove:
                bus_.removeDevice(address);
                break;
            case BenchRequest::Inputs:
                if (auto* device = bus_.device(address)) device->setOutside(static_cast<std::uint8_t>(levels));
                break;
            }
        }
    }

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
            const auto name = bench::deviceName(address);
            if (const auto* device = bus_.device(address)) {
                lines += pageprotocol::lineOf<BenchLine::Device>(
                    name, int(address), int(device->latch()), int(device->outside()), int(device->pins()));
            } else {
                lines += pageprotocol::lineOf<BenchLine::Free>(name, int(address));
            }
            lines += '\n';
        }
        const auto operation = std::string(pageprotocol::shapeOf(pageprotocol::ToPage::Bench).name);
        bench_post(operation.c_str(), lines.c_str());
    }

    i2csim::Bus bus_;
    CycleRecorder recorder_;
    std::optional<std::vector<std::array<int, 4>>> shown_;
    int lookedAtSeen_ = -1;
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

// Called by the worker each time the program waits, for the operator or
// for its next tick (then waitMs is short).
extern "C" EMSCRIPTEN_KEEPALIVE void page_sim_idle(double waitMs)
{
    Bus().programIdle(waitMs);
}

const BuiltInLineDriver& PageSimDriver()
{
    static const BuiltInLineDriver driver{OpenCom, SetDtr, SetRts, GetDsr};
    Bus();
    return driver;
}
