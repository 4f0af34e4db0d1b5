#include "line_check.h"

#include "bus_engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace i2cbus {

namespace {

constexpr int kClockChanges = 32;
constexpr int kDataChanges = 64;
constexpr int kPauses = 4;
// After the first right reading, these must stay right.
constexpr int kConfirmReadings = 2;
constexpr double kLagLimitMs = 100;
// Changes that DSR never followed: after this many the verdict is plain,
// and each one has cost the whole lag limit.
constexpr int kEnoughUnfollowed = 3;
// Timings kept per change while DSR is polled: enough for the figures,
// without storing every one of a fast driver's polls.
constexpr int kTimedPolls = 8;
constexpr int kLargestSettleMs = 50;

CallTimes callTimes(std::vector<double> times)
{
    if (times.empty()) return {};
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        const auto index = static_cast<size_t>(std::ceil(share * static_cast<double>(times.size()))) - 1;
        return times[std::min(index, times.size() - 1)];
    };
    return {at(0.5), at(0.95), times.back()};
}

// Each call of the table timed into its own list.
class TimedLines {
public:
    TimedLines(const LineOperations& lines, const ElapsedFunction& elapsed) : lines_(lines), elapsed_(elapsed) {}

    void dtr(int32_t level)
    {
        timed(dtrTimes_, [&] { lines_.DTR(level); });
    }
    void rts(int32_t level)
    {
        timed(rtsTimes_, [&] { lines_.RTS(level); });
    }
    void pause()
    {
        timed(pauseTimes_, [&] { lines_.pause(); });
    }
    void rest() { lines_.pause(); }
    // 0 or 1; started at *start when given.
    int32_t dsr(bool keepTime = true, double* start = nullptr)
    {
        const double begun = elapsed_();
        const int32_t level = lines_.DSR() != 0 ? 1 : 0;
        if (keepTime) dsrTimes_.push_back(elapsed_() - begun);
        if (start) *start = begun;
        return level;
    }
    double now() const { return elapsed_(); }

    std::vector<double> dtrTimes_, rtsTimes_, dsrTimes_, pauseTimes_;

private:
    template <class Call>
    void timed(std::vector<double>& times, Call call)
    {
        const double begun = elapsed_();
        call();
        times.push_back(elapsed_() - begun);
    }

    const LineOperations& lines_;
    const ElapsedFunction& elapsed_;
};

// What DSR did after one change of DTR.
struct DataChange {
    int32_t level;
    bool followed = false; // a right reading within the lag limit
    bool firstRight = false;
    bool stayed = true; // the readings after the first right one stayed right
    double lag = 0;
    bool allHigh = true, allLow = true, allInverted = true;
};

DataChange followDataChange(TimedLines& timed, int32_t level)
{
    DataChange change{level};
    timed.dtr(level);
    const double changed = timed.now();
    for (int poll = 0;; ++poll) {
        double start = 0;
        const int32_t reading = timed.dsr(poll < kTimedPolls, &start);
        change.allHigh = change.allHigh && reading == 1;
        change.allLow = change.allLow && reading == 0;
        change.allInverted = change.allInverted && reading != level;
        if (reading == level) {
            change.followed = true;
            change.firstRight = poll == 0;
            change.lag = poll == 0 ? 0 : start - changed;
            break;
        }
        // By when the reading began: a process held up after its reading still reads once more.
        if (start - changed > kLagLimitMs) return change;
        // Past the first polls, a pause between readings: the lag is then
        // known to a pause, and a process that waits is not the one the
        // system holds up for long.
        if (poll >= kTimedPolls) timed.rest();
    }
    for (int i = 0; i < kConfirmReadings; ++i) {
        const int32_t reading = timed.dsr();
        change.stayed = change.stayed && reading == level;
        change.allHigh = change.allHigh && reading == 1;
        change.allLow = change.allLow && reading == 0;
    }
    return change;
}

LineVerdict verdictOf(const std::vector<DataChange>& changes, bool dsrFollowedClock)
{
    const auto all = [&](auto test) { return std::all_of(changes.begin(), changes.end(), test); };
    if (all([](const DataChange& c) { return c.allLow; }))
        return dsrFollowedClock ? LineVerdict::FollowsRts : LineVerdict::StuckLow;
    if (all([](const DataChange& c) { return c.allHigh; })) return LineVerdict::StuckHigh;
    if (all([](const DataChange& c) { return c.followed && c.stayed; })) return LineVerdict::Follows;
    if (all([](const DataChange& c) { return !c.followed && c.allInverted; })) return LineVerdict::Inverted;
    return LineVerdict::Erratic;
}

// The engine's cycles run on a table that only counts, so the counts are
// the engine's own.
struct CallCounts {
    int dtr = 0, rts = 0, dsr = 0, pauses = 0;
};

CallCounts countCalls(bool read)
{
    CallCounts counts;
    LineOperations counting{[&](int32_t) { ++counts.dtr; }, [&](int32_t) { ++counts.rts; },
        [&] {
            ++counts.dsr;
            return 0; // every acknowledge at its first reading
        },
        [&] { ++counts.pauses; }};
    BusObserver quiet;
    BusEngine engine(counting, quiet);
    if (read) {
        engine.ReadCycle(0x40);
    } else {
        engine.WriteCycle(0x40, 0);
    }
    return counts;
}

double cycleMs(const CallCounts& counts, const LineCheckResult& result, double pauseMs)
{
    return counts.dtr * result.dtrChange.median + counts.rts * result.rtsChange.median
        + counts.dsr * result.dsrReading.median + counts.pauses * pauseMs;
}

// Above nine lags in ten with a margin: the few longest are the system
// busy elsewhere, which no settle time would cure.
std::optional<int> settleFor(const LineCheckResult& result, std::vector<double> lags)
{
    if (result.verdict != LineVerdict::Follows || result.firstRight == 1) return std::nullopt;
    std::sort(lags.begin(), lags.end());
    const double usual = lags[lags.size() * 9 / 10];
    if (usual > kLargestSettleMs) return std::nullopt;
    return static_cast<int>(std::ceil(usual * 1.25)) + 1;
}

} // namespace

LineCheckResult checkLines(const LineOperations& lines, const ElapsedFunction& elapsed)
{
    TimedLines timed(lines, elapsed);
    for (int i = 0; i < kPauses; ++i) timed.pause();

    // The clock pulses with the data line released: no device is addressed.
    bool dsrFollowedClock = true;
    for (int i = 0; i < kClockChanges; ++i) {
        const int32_t level = i % 2 == 0 ? 0 : 1;
        timed.rts(level);
        dsrFollowedClock = timed.dsr() == level && dsrFollowedClock;
    }

    timed.rts(0);
    std::vector<DataChange> changes;
    int unfollowed = 0;
    for (int i = 0; i < kDataChanges && unfollowed < kEnoughUnfollowed; ++i) {
        changes.push_back(followDataChange(timed, i % 2 == 0 ? 0 : 1));
        if (!changes.back().followed) ++unfollowed;
    }
    if (changes.back().level == 0) timed.dtr(1);
    timed.rts(1);

    LineCheckResult result;
    result.dtrChange = callTimes(timed.dtrTimes_);
    result.rtsChange = callTimes(timed.rtsTimes_);
    result.dsrReading = callTimes(timed.dsrTimes_);
    result.dataChanges = static_cast<int>(changes.size());
    std::vector<double> lags;
    int firstRight = 0;
    for (const auto& change : changes) {
        if (change.firstRight) ++firstRight;
        if (change.followed) lags.push_back(change.lag);
    }
    result.firstRight = static_cast<double>(firstRight) / static_cast<double>(changes.size());
    const CallTimes lagTimes = callTimes(lags);
    result.lagMedian = lagTimes.median;
    result.lagMax = lagTimes.max;
    result.verdict = verdictOf(changes, dsrFollowedClock);
    const double pauseMs = callTimes(timed.pauseTimes_).median;
    result.writeCycleMs = cycleMs(countCalls(false), result, pauseMs);
    result.readCycleMs = cycleMs(countCalls(true), result, pauseMs);
    result.recommendedSettleMs = settleFor(result, lags);
    return result;
}

bool carriesBus(const LineCheckResult& result)
{
    return result.verdict == LineVerdict::Follows && result.firstRight == 1;
}

std::string_view verdictName(LineVerdict verdict)
{
    switch (verdict) {
    case LineVerdict::Follows:
        return "follows";
    case LineVerdict::Inverted:
        return "inverted";
    case LineVerdict::StuckHigh:
        return "stuck-high";
    case LineVerdict::StuckLow:
        return "stuck-low";
    case LineVerdict::FollowsRts:
        return "follows-rts";
    case LineVerdict::Erratic:
        return "erratic";
    }
    return "erratic";
}

std::string_view verdictCauses(LineVerdict verdict)
{
    switch (verdict) {
    case LineVerdict::Follows:
        return "DSR follows the data line.";
    case LineVerdict::Inverted:
        return "DSR follows the data line inverted: an inverting stage (a transistor, a TTL-level cable "
               "without RS-232 levels) between the port and the bus.";
    case LineVerdict::StuckHigh:
        return "DSR reads high whatever the data line does: a driver whose modem status never updates "
               "(some CH340 cables send no status on Linux), or DSR wired to a line that stays high.";
    case LineVerdict::StuckLow:
        return "DSR reads low whatever the data line does: no pull-up on SDA, SDA held low by a device "
               "or a short, DSR not wired, or a frozen modem status.";
    case LineVerdict::FollowsRts:
        return "DSR follows the clock line (RTS) instead of the data line: SDA and SCL are swapped in the "
               "wiring.";
    case LineVerdict::Erratic:
        return "DSR changes on its own or does not settle: a floating input (a loose or missing "
               "wire, no common ground), or a modem status that arrives late and unevenly.";
    }
    return "";
}

} // namespace i2cbus
