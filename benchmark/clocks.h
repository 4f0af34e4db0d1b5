// The clocks and the median that every figure of the benchmark is made of.
#pragma once

#include <vector>

double WallMs();
// User and system time of the whole process.
double CpuMs();
double Median(std::vector<double> samples);
