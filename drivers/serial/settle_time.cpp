/*
 * Reads the settle time from the environment and waits it out. settleSetting accepts only a whole
 * number of milliseconds from 0 to kLongestSettleMs. Anything else gives 0 with a problem text,
 * which settleTimeFromEnvironment writes to standard error under the caller's name.
 */
#include "settle_time.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace serialdriver {

SettleSetting settleSetting(const char* value)
{
    // Unset or empty means no settle time and no complaint.
    if (!value || !*value) return {};
    int milliseconds = 0;
    const char* end = value + std::strlen(value);
    const auto [stop, error] = std::from_chars(value, end, milliseconds);
    if (error != std::errc{} || stop != end || milliseconds < 0 || milliseconds > kLongestSettleMs)
        return {0,
            std::string(kSettleVariable) + "=\"" + value + "\" is not a number of milliseconds from 0 to "
                + std::to_string(kLongestSettleMs) + "; no settle time"};
    return {milliseconds, ""};
}

SettleTime settleTimeFromEnvironment(const char* who)
{
    const SettleSetting settle = settleSetting(std::getenv(kSettleVariable));
    if (!settle.problem.empty()) std::fprintf(stderr, "%s: %s\n", who, settle.problem.c_str());
    return SettleTime(settle.milliseconds);
}

void SettleTime::waitOut()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds_));
    changed_ = false;
}

} // namespace serialdriver
