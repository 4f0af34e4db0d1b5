// The bus engine on the simulated expander, compiled as the page compiles
// them, and the desktop tests' expected line calls, for the tests that run
// under Node and in the browser.
#include "bus_engine.h"
#include "core/bus.h"
#include "core/sim_config.h"
#include "line_sequences.h"
#include "value_cases.h"

#include <emscripten.h>

#include <string>

namespace {

class SimulatedBench : public i2cbus::BusObserver {
public:
    SimulatedBench() { bus.reset(i2csim::configFromValues(nullptr, nullptr).devices); }

    i2cbus::LineOperations lines()
    {
        return {
            [this](int32_t level) {
                calls.push_back("DTR(" + std::to_string(level) + ")");
                bus.setDtr(level != 0);
            },
            [this](int32_t level) {
                calls.push_back("RTS(" + std::to_string(level) + ")");
                bus.setRts(level != 0);
            },
            [this] {
                const int32_t level = bus.sda() ? 1 : 0;
                calls.push_back("DSR()=" + std::to_string(level));
                return level;
            },
            [this] { calls.push_back("pause"); },
        };
    }

    void ShowReadDisplay(const std::string& text) override { readDisplay = text; }

    i2csim::Bus bus;
    LineLog calls;
    std::string readDisplay;
};

SimulatedBench bench;
i2cbus::BusEngine engine{bench.lines(), bench};

// The text handed out lives until the next call.
const char* Handed(std::string text)
{
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}

const char* Joined(const LineLog& log)
{
    std::string text;
    for (const auto& entry : log) text += (text.empty() ? "" : " ") + entry;
    return Handed(text);
}

} // namespace

extern "C" {

// The trace.
EMSCRIPTEN_KEEPALIVE const char* WriteCycle(int address, int value)
{
    bench.calls.clear();
    engine.WriteCycle(address, value);
    return Handed(engine.StatusText);
}

// The trace, a line break, the read display.
EMSCRIPTEN_KEEPALIVE const char* ReadCycle(int address)
{
    bench.calls.clear();
    engine.ReadCycle(address);
    return Handed(engine.StatusText + "\n" + bench.readDisplay);
}

// The last cycle's line calls and pauses, separated by blanks.
EMSCRIPTEN_KEEPALIVE const char* LineCalls()
{
    return Joined(bench.calls);
}

EMSCRIPTEN_KEEPALIVE int OutputLatch(int address)
{
    const auto* device = bench.bus.device(address);
    return device ? device->latch() : -1;
}

EMSCRIPTEN_KEEPALIVE void PullInputs(int address, int levels)
{
    if (auto* device = bench.bus.device(address)) device->setOutside(static_cast<uint8_t>(levels));
}

EMSCRIPTEN_KEEPALIVE int RemoveDevice(int address)
{
    return bench.bus.removeDevice(address);
}

EMSCRIPTEN_KEEPALIVE const char* ExpectedWriteCycle(int address, int value)
{
    return Joined(AcknowledgedWriteCycle(address, value));
}

EMSCRIPTEN_KEEPALIVE const char* ExpectedReadCycle(int address, int value)
{
    return Joined(AcknowledgedReadCycle(address, value));
}

// The window's value texts, one a line: the byte written, 1 when the range
// message comes first, the text.
EMSCRIPTEN_KEEPALIVE const char* ValueCases()
{
    std::string lines;
    for (const auto& [text, written, rangeMessage] : kValueCases)
        lines += std::to_string(written) + " " + (rangeMessage ? "1" : "0") + " " + text + "\n";
    return Handed(lines);
}

} // extern "C"
