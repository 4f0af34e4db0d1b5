// The wall clock and the median that every figure of the benchmark is made
// of, on Linux and on Windows alike.
#pragma once

#include <functional>
#include <vector>

namespace benchmark {

double wallMs();
double timedMs(const std::function<void()>& work);
double median(std::vector<double> samples);

} // namespace benchmark
