// Line drivers for the hardening tests, each misbehaving in one way: lacking
// exports, slow calls, odd DSR readings, an opening that fails. All of them
// report their calls and take DSR scripts through the recorder's exports
// (RecorderAttach, RecorderScriptDsr), and besides tell the test what the
// program did to them.
#pragma once

#include "recorder.h"

extern "C" {
// Forgets everything below and the script: the library stays loaded from one
// test of a program to the next.
PORTDLL_EXPORT void ProbeReset(void);
// Bus cycles begun: the data line fell while the clock line was high.
PORTDLL_EXPORT int32_t ProbeCyclesStarted(void);
// The most cycles under way at once; a cycle lasts from its START to the
// 19th rise of the clock after it, which leaves both lines high.
PORTDLL_EXPORT int32_t ProbeMostCyclesAtOnce(void);
// The most calls inside the driver at once, from any thread.
PORTDLL_EXPORT int32_t ProbeMostCallsAtOnce(void);
// The test says that the program has released the library; every call after
// that is counted.
PORTDLL_EXPORT void ProbeMarkReleased(void);
PORTDLL_EXPORT int32_t ProbeCallsAfterRelease(void);
}

// The work of each export. Every call is counted, takes as long as this
// driver's calls take, and is reported as the recorder reports it.
int32_t ProbeOpenCom(const char* mode);
// DTR drives the data line, RTS the clock line.
int32_t ProbeSetLine(const char* name, bool data, int32_t level);
// The script while the port is open, else a released line.
int32_t ProbeDsr();
