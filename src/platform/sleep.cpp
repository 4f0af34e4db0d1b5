/*
 * Provides the Windows-style Sleep by passing its milliseconds to SleepMilliseconds.
 */
#include "winapi.h"

#include "sleep_milliseconds.h"

void Sleep(DWORD milliseconds)
{
    SleepMilliseconds(milliseconds);
}
