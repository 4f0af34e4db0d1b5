// The CPU time the benchmark's process has used.
#pragma once

namespace benchmark {

// User and system time of the whole process.
double cpuMs();

} // namespace benchmark
