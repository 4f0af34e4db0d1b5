// Opening and the scripted input line; the partial variant leaves these out.
#include "recorder.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// DSR answers these from index next onwards; once they run out, thereafter answers every call.
std::vector<int32_t> script;
size_t next = 0;
int32_t thereafter = 0;
bool fail = false;
int32_t openResult = 1;
} // namespace

// Replaces any earlier script and starts it from the beginning; readings must point to count
// values.
void RecorderScriptDsr(const int32_t* readings, int32_t count, int32_t after)
{
    script.assign(readings, readings + count);
    next = 0;
    thereafter = after;
}

void RecorderFailDsr(int32_t shouldFail)
{
    fail = shouldFail != 0;
}

void RecorderOpenResult(int32_t result)
{
    openResult = result;
}

int32_t PORTDLL_CALL OPENCOM(const char* mode)
{
    RecorderReport((std::string("OPENCOM(") + mode + ")").c_str());
    // Only a result of 0 prints the reason; any other result, even a negative one, is returned
    // without a message.
    if (openResult == 0) std::fprintf(stderr, "recorder: cannot open %s\n", mode);
    return openResult;
}

int32_t PORTDLL_CALL DSR()
{
    // A failing DSR throws before reporting, so the sink gets no DSR line for that call.
    if (fail) throw std::runtime_error("line driver fault");
    const int32_t reading = next < script.size() ? script[next++] : thereafter;
    RecorderReport(("DSR()=" + std::to_string(reading)).c_str());
    return reading;
}
