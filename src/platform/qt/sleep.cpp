/*
 * Maps the Windows Sleep call onto the i2cbus millisecond sleep.
 */
#include "winapi.h"

#include "sleep_milliseconds.h"

void Sleep(DWORD milliseconds)
{
    i2cbus::sleepMilliseconds(milliseconds);
}
