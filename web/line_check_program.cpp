// The page's line check: the core's check of an adapter's lines on the Web
// Serial driver, in a worker of its own before the program starts
// (web/line_check_worker.js). Its one argument is the COM number; the port
// stays open for the program, its lines idle.
#include "line_check.h"
#include "port_modes.h"
#include "web_serial_driver.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace {

// clang-format off
EM_JS(void, pause_worker, (double milliseconds), {
    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, milliseconds);
});

// Why there is no verdict: "unopened" or "lost".
EM_JS(void, post_unchecked, (const char* reason), { postMessage({ op: 'checked', unchecked: UTF8ToString(reason) }); });

EM_JS(void, post_result, (const char* verdict, const char* causes, int carries, int dataChanges, double firstRight,
    double lagMedian, double lagMax, const double* times, double writeCycleMs, double readCycleMs), {
    const calls = {};
    ['dtr', 'rts', 'dsr'].forEach((call, index) => {
        const [median, p95, max] = HEAPF64.subarray(times / 8 + 3 * index, times / 8 + 3 * index + 3);
        calls[call] = { median, p95, max };
    });
    postMessage({ op: 'checked', verdict: UTF8ToString(verdict), causes: UTF8ToString(causes),
        carries: !!carries, dataChanges, firstRight, lagMedian, lagMax, calls, writeCycleMs, readCycleMs });
});
// clang-format on

void post(const i2cbus::LineCheckResult& result)
{
    const double times[] = {result.dtrChange.median, result.dtrChange.p95, result.dtrChange.max,
        result.rtsChange.median, result.rtsChange.p95, result.rtsChange.max, result.dsrReading.median,
        result.dsrReading.p95, result.dsrReading.max};
    post_result(std::string(i2cbus::verdictName(result.verdict)).c_str(),
        std::string(i2cbus::verdictCauses(result.verdict)).c_str(), i2cbus::carriesBus(result), result.dataChanges,
        result.firstRight, result.lagMedian, result.lagMax, times, result.writeCycleMs, result.readCycleMs);
}

} // namespace

int main(int argc, char* argv[])
{
    const BuiltInLineDriver& driver = WebSerialDriver();
    const int port = argc > 1 ? std::atoi(argv[1]) : 2;
    if (driver.OPENCOM(i2cbus::portModeText(port)) == 0) {
        post_unchecked("unopened");
        return 0;
    }
    // A line the driver could not set means the port is gone, and DSR then
    // reads high: figures that describe no adapter.
    bool lost = false;
    const i2cbus::LineOperations lines{[&](int32_t level) { lost = driver.DTR(level) == 0 || lost; },
        [&](int32_t level) { lost = driver.RTS(level) == 0 || lost; }, driver.DSR,
        [] { pause_worker(i2cbus::kPauseMilliseconds); }};
    // The check starts from an idle bus, as the program leaves it after opening.
    lines.DTR(1);
    lines.RTS(1);
    const auto result = i2cbus::checkLines(lines, emscripten_get_now);
    if (lost) {
        post_unchecked("lost");
    } else {
        post(result);
    }
    return 0;
}
