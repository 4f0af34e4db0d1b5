/* Preloaded into wine (LD_PRELOAD): stands in for the modem-line ioctls of a
 * serial port, which a pseudo-terminal does not have. It keeps DTR and RTS
 * as they were last set; DSR reads high until the clock first goes low (the
 * idle bus), then low for ever (every acknowledge comes at once)
 * and writes each call to the file MODEM_LINES_LOG names, one a line:
 * "get", or the lines after a change, "set DTR=1 RTS=0". Every other ioctl
 * goes on to libc. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

static int lines = TIOCM_DTR | TIOCM_RTS;
static int clockMoved = 0;

static void logLine(const char* text)
{
    const char* path = getenv("MODEM_LINES_LOG");
    if (!path) return;
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    dprintf(fd, "%s\n", text);
    close(fd);
}

static int setLines(int newLines)
{
    lines = newLines & (TIOCM_DTR | TIOCM_RTS);
    if (!(lines & TIOCM_RTS)) clockMoved = 1;
    char text[32];
    snprintf(text, sizeof text, "set DTR=%d RTS=%d", !!(lines & TIOCM_DTR), !!(lines & TIOCM_RTS));
    logLine(text);
    return 0;
}

int ioctl(int fd, unsigned long request, ...)
{
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    switch (request) {
    case TIOCMBIS:
        return setLines(lines | *(int*)argument);
    case TIOCMBIC:
        return setLines(lines & ~*(int*)argument);
    case TIOCMSET:
        return setLines(*(int*)argument);
    case TIOCMGET:
        logLine("get");
        *(int*)argument = lines | TIOCM_CTS | (clockMoved ? 0 : TIOCM_DSR);
        return 0;
    default: {
        int (*realIoctl)(int, unsigned long, ...) = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
        return realIoctl(fd, request, argument);
    }
    }
}
