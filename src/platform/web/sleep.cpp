/*
 * Sleep becomes the page's pause, blocking only the worker.
 */
#include "winapi.h"

#include "page_link.h"

void Sleep(DWORD milliseconds)
{
    PauseMilliseconds(milliseconds);
}
