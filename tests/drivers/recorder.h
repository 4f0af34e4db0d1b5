// A line driver for tests: it reports every call to a sink the test attaches,
// answers DSR from a script, and can be told to misbehave.
#pragma once

#include <linedriver/port_dll.h>

extern "C" {
using RecorderSink = void (*)(const char* call);

// Every following call is reported as "OPENCOM(text)", "DTR(1)", "RTS(0)", "DSR()=v".
PORTDLL_EXPORT void RecorderAttach(RecorderSink sink);
// DSR answers the readings in turn, then `thereafter` for ever.
PORTDLL_EXPORT void RecorderScriptDsr(const int32_t* readings, int32_t count, int32_t thereafter);
// From now on DSR raises a C++ error instead of answering.
PORTDLL_EXPORT void RecorderFailDsr(int32_t fail);
// What OPENCOM returns from now on; 1 (opened) at first. A 0 comes with a
// reason on stderr, as the serial driver gives one.
PORTDLL_EXPORT void RecorderOpenResult(int32_t result);
}

// Shared by the recorder's sources.
void RecorderReport(const char* call);
