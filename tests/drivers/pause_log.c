/* Interposes nanosleep: a sleep of exactly 1 ms is a pause of the bus engine
 * (a sleep resumed after a signal asks for less and is not one again). */
#define _GNU_SOURCE
#include "recorder_variables.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef int (*NanosleepFn)(const struct timespec*, struct timespec*);

static void AppendPause(void)
{
    static int logFile = -2;
    if (logFile == -2) {
        const char* path = getenv(RECORDER_LOG_VARIABLE);
        logFile = path && *path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    }
    if (logFile >= 0 && write(logFile, "pause\n", 6) != 6) logFile = -1;
}

int nanosleep(const struct timespec* request, struct timespec* remaining)
{
    static NanosleepFn real = NULL;
    if (!real) real = (NanosleepFn)dlsym(RTLD_NEXT, "nanosleep");
    if (request && request->tv_sec == 0 && request->tv_nsec == 1000000L) AppendPause();
    return real(request, remaining);
}
