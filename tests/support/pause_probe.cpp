// Test programs on the recording driver link this in place of the platform's
// sleep: each pause is logged between the line calls and takes no time.
#include "bus_log.h"
#include "winapi.h"

#include <string>

void Sleep(DWORD milliseconds)
{
    appendToBusLog(milliseconds == 1 ? "pause" : ("pause of " + std::to_string(milliseconds) + " ms").c_str());
}
