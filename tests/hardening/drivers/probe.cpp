/*
 * Counts, times and reports each call a test driver gets, and follows the bus those calls make.
 * Every export builds a Call guard first, which tracks calls inside at once, counts calls after
 * release, sleeps PROBE_CALL_DELAY_MS and passes the call text to the attached sink. Line settings
 * move the data and clock levels: a data fall while the clock is high starts a cycle, and the
 * clock's rises count it down to its end. DSR answers from the script only while the port is open.
 * ProbeReset clears all of this between tests but keeps the sink.
 */
#include "probe.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#ifndef PROBE_CALL_DELAY_MS
// Zero unless the build sets it, so by default a call does not sleep.
#define PROBE_CALL_DELAY_MS 0
#endif

namespace {

RecorderSink sink = nullptr;
std::vector<int32_t> script;
// Index of the next scripted reading; once it reaches the script's end, readingThereafter answers
// every later read.
size_t nextReading = 0;
int32_t readingThereafter = 0;
bool portOpen = false;

std::atomic<int32_t> callsInside{0};
std::atomic<int32_t> mostCallsAtOnce{0};
std::atomic<bool> released{false};
std::atomic<int32_t> callsAfterRelease{0};

// Both lines count as low until the program first sets them, so a driver
// that lacks one of them never sees a START.
bool dataHigh = false;
bool clockHigh = false;
int32_t cyclesStarted = 0;
int32_t mostCyclesAtOnce = 0;
int32_t cycleClocks = -1; // rises since the START of the cycle under way; -1: none

constexpr int32_t kClocksPerCycle = 19; // two bytes of nine clocks, then the closing rise

class Call {
public:
    explicit Call(std::string text)
    {
        // The count includes this call, so a call that arrives while another is inside sees 2.
        const int32_t inside = ++callsInside;
        int32_t most = mostCallsAtOnce;
        // Raises the maximum without a lock because calls may come from any thread; on failure
        // `most` is reloaded, and the loop stops once the stored maximum is already at least
        // `inside`.
        while (inside > most && !mostCallsAtOnce.compare_exchange_weak(most, inside)) {}
        if (released) ++callsAfterRelease;
        std::this_thread::sleep_for(std::chrono::milliseconds(PROBE_CALL_DELAY_MS));
        if (sink) sink(text.c_str());
    }
    // Leaving lowers the count again, so only calls that really overlap in time push the maximum
    // above 1.
    ~Call() { --callsInside; }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
};

void clockRose()
{
    // Counts only while a cycle is under way: after a START at 0, the 18th rise leaves 18 and the
    // 19th rise sets -1, ending the cycle.
    if (cycleClocks >= 0 && ++cycleClocks == kClocksPerCycle) cycleClocks = -1;
}

void dataFell()
{
    if (!clockHigh) return;
    ++cyclesStarted;
    // A START that comes while the previous cycle's clocks are still counting is recorded as two
    // cycles at once; the count then restarts at 0 for the new cycle.
    mostCyclesAtOnce = std::max(mostCyclesAtOnce, cycleClocks >= 0 ? 2 : 1);
    cycleClocks = 0;
}

int32_t takeReading()
{
    // Without an open port the line reads as released, a 1, and the script is not consumed.
    if (!portOpen) return 1;
    return nextReading < script.size() ? script[nextReading++] : readingThereafter;
}

} // namespace

int32_t ProbeOpenCom(const char* mode)
{
    // A null mode is reported as "OPENCOM()".
    const Call call(std::string("OPENCOM(") + (mode ? mode : "") + ")");
#ifdef PROBE_OPEN_FAILS
    portOpen = false;
    return -1; // an error code that nobody looks at
#else
    portOpen = true;
    return 1;
#endif
}

int32_t ProbeSetLine(const char* name, bool data, int32_t level)
{
    const Call call(std::string(name) + "(" + std::to_string(level) + ")");
    const bool high = level != 0;
    if (data) {
        // Only a high-to-low data change can start a cycle; setting low again while already low
        // does nothing.
        if (dataHigh && !high) dataFell();
        dataHigh = high;
    } else {
        if (!clockHigh && high) clockRose();
        clockHigh = high;
    }
    // 1 while the port is open, 0 otherwise.
    return portOpen; // a closed port's lines do nothing
}

int32_t ProbeDsr()
{
    // The reading is taken before the call is reported so that the report text can carry the
    // value.
    const int32_t reading = takeReading();
    const Call call("DSR()=" + std::to_string(reading));
    return reading;
}

// The sink and the count of calls inside stay as they are.
void ProbeReset()
{
    script.clear();
    nextReading = 0;
    readingThereafter = 0;
    portOpen = false;
    mostCallsAtOnce = 0;
    released = false;
    callsAfterRelease = 0;
    dataHigh = clockHigh = false;
    cyclesStarted = 0;
    mostCyclesAtOnce = 0;
    cycleClocks = -1;
}

void RecorderAttach(RecorderSink newSink)
{
    sink = newSink;
}

void RecorderScriptDsr(const int32_t* readings, int32_t count, int32_t thereafter)
{
    // Replaces any earlier script and starts again from its first reading.
    script.assign(readings, readings + count);
    nextReading = 0;
    readingThereafter = thereafter;
}

int32_t ProbeCyclesStarted()
{
    return cyclesStarted;
}

int32_t ProbeMostCyclesAtOnce()
{
    return mostCyclesAtOnce;
}

int32_t ProbeMostCallsAtOnce()
{
    return mostCallsAtOnce;
}

void ProbeMarkReleased()
{
    released = true;
}

int32_t ProbeCallsAfterRelease()
{
    return callsAfterRelease;
}
