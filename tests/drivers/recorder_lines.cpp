// The output lines and the reporting; every recorder variant has these.
#include "recorder.h"

#include <string>

namespace {
RecorderSink sink = nullptr;

int32_t report(const char* line, int32_t level)
{
    RecorderReport((std::string(line) + "(" + std::to_string(level) + ")").c_str());
    return 0;
}
} // namespace

void RecorderReport(const char* call)
{
    if (sink) sink(call);
}

void RecorderAttach(RecorderSink newSink)
{
    sink = newSink;
}

int32_t PORTDLL_CALL DTR(int32_t level)
{
    return report("DTR", level);
}

int32_t PORTDLL_CALL RTS(int32_t level)
{
    return report("RTS", level);
}
