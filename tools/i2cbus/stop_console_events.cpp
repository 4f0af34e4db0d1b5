// Windows has no stop signals: Ctrl+C, Ctrl+Break, a closed console window,
// the user logging off and the system shutting down come to a console
// program as events, each on a thread of its own.
#include "stop_signals.h"

#include <windows.h>

#include <atomic>

namespace i2cbus {

namespace {

std::atomic<bool> stopAsked{false};

BOOL WINAPI requestStop(DWORD event)
{
    // A second one finds the first still pending, perhaps behind a driver
    // call that never returns: it ends the process at once, with the status
    // of a program that Ctrl+C ended.
    if (stopAsked.exchange(true)) TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
    // The console is going away and the system ends the process as soon as
    // this returns: it waits here while the cycle under way finishes and the
    // program ends as usual.
    Sleep(INFINITE);
    return TRUE;
}

} // namespace

// Started with Ctrl+C ignored (a new process group, a parent that ignores
// it), the system never calls the handler for it: it stays ignored.
void stopOnSignals()
{
    SetConsoleCtrlHandler(requestStop, TRUE);
}

bool stopRequested()
{
    return stopAsked;
}

} // namespace i2cbus
