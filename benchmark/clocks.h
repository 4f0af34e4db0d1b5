// The clocks and the median that every figure of the benchmark is made of.
#pragma once

#include <vector>

namespace benchmark {

double wallMs();
// User and system time of the whole process.
double cpuMs();
double median(std::vector<double> samples);

} // namespace benchmark
