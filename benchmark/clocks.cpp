/*
 * Times work in milliseconds on the monotonic steady clock and reduces samples to their median.
 */
#include "clocks.h"

#include <algorithm>
#include <chrono>

namespace benchmark {

double wallMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

double timedMs(const std::function<void()>& work)
{
    const double start = wallMs();
    work();
    return wallMs() - start;
}

double median(std::vector<double> samples)
{
    if (samples.empty()) return 0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    // Even counts average the middle value with the largest value below it: {4, 1, 3, 2} gives (3
    // + 2) / 2 = 2.5. An empty list gives 0.
    if (samples.size() % 2 == 1) return *middle;
    return (*middle + *std::max_element(samples.begin(), middle)) / 2;
}

} // namespace benchmark
