#include "winapi.h"

#include "page_link.h"

void Sleep(DWORD milliseconds)
{
    const double end = PageClock() + milliseconds;
    for (double now = PageClock(); now < end; now = PageClock()) PauseMilliseconds(end - now);
}
