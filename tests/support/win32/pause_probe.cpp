// Test programs on the recording driver link this in place of the system's
// Sleep: each pause is logged between the line calls and takes no time. The
// program's calls reach Sleep through this import slot.
#include "bus_log.h"

#include <windows.h>

#include <string>

namespace {

void WINAPI loggedSleep(DWORD milliseconds)
{
    appendToBusLog(milliseconds == 1 ? "pause" : ("pause of " + std::to_string(milliseconds) + " ms").c_str());
}

} // namespace

extern "C" {
decltype(&Sleep) __imp_Sleep = loggedSleep;
}
