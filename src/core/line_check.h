// The check of an adapter's lines that addresses no device: how long each
// kind of line call takes, whether DSR follows the data line, and how late.
// SDA moves only while SCL is low and SCL only while SDA is high, so no
// device sees a START or a STOP; the bus is left idle (both lines high).
#pragma once

#include "line_operations.h"

#include <functional>
#include <optional>
#include <string_view>

namespace i2cbus {

enum class LineVerdict { Follows, Inverted, StuckHigh, StuckLow, FollowsRts, Erratic };

// Milliseconds over all calls of one kind.
struct CallTimes {
    double median = 0;
    double p95 = 0;
    double max = 0;
};

struct LineCheckResult {
    CallTimes dtrChange;
    CallTimes rtsChange;
    CallTimes dsrReading;
    int dataChanges = 0; // DTR changes made with the clock held low
    double firstRight = 0; // share of them whose first DSR reading was already right
    double lagMedian = 0; // ms from a DTR change to the first right reading, over those DSR followed
    double lagMax = 0;
    LineVerdict verdict = LineVerdict::Erratic;
    // A write and a read cycle of the engine at these call times and its pauses.
    double writeCycleMs = 0;
    double readCycleMs = 0;
    // A settle time that makes the first reading right, when the lag is
    // steady and small enough to wait out.
    std::optional<int> recommendedSettleMs;
};

// Milliseconds since any fixed moment, never going back.
using ElapsedFunction = std::function<double()>;

// The lines must be idle when it starts.
LineCheckResult checkLines(const LineOperations& lines, const ElapsedFunction& elapsed);

// DSR follows SDA and its first reading after a change is right.
bool carriesBus(const LineCheckResult& result);

// As --json gives it: "follows", "inverted", "stuck-high", …
std::string_view verdictName(LineVerdict verdict);
// What the verdict means and its likely causes, in plain words.
std::string_view verdictCauses(LineVerdict verdict);

} // namespace i2cbus
