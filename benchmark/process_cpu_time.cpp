/*
 * Adds user and system CPU time from getrusage, each converted from seconds and microseconds to
 * milliseconds.
 */
#include "process_cpu_time.h"

#include <sys/resource.h>

namespace benchmark {

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms
        = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace benchmark
