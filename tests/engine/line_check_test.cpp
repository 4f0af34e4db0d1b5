// The line check on a bus model with a clock of its own: every call takes a
// fixed time, so lags are exact and nothing here waits.
#include "line_check.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

using namespace i2cbus;

namespace {

// Every line set and DSR read advances the model time by this much, and each pause by 1 ms, so
// every time the check measures is a sum of these steps.
constexpr double kCallMs = 0.25;

// A bus whose only clock is `now`, moved only by its own line calls. It notes protocol problems
// and lets a DSR model see the data line's previous level and when it last changed.
struct ModelBus {
    explicit ModelBus(std::function<int32_t(const ModelBus&)> dsrModel) : dsr(std::move(dsrModel)) {}

    // What DSR gives, from the lines and the time since the last DTR change.
    std::function<int32_t(const ModelBus&)> dsr;
    double now = 0;
    // Starts far in the past, so a lag model such as "now - dtrChangedAt < 16" sees no pending
    // change before the first DTR call: 0 - (-1000) = 1000.
    double dtrChangedAt = -1000;
    // Both lines start high, as on an idle bus. sdaBefore keeps the data level from before the
    // last change, for lag models to report until their delay has passed.
    int32_t sda = 1, scl = 1, sdaBefore = 1;
    std::string problems; // a data change while the clock is high, a clock change while the data line is low

    // The lambdas capture `this`, so the ModelBus must outlive the operations it returns.
    LineOperations lines()
    {
        return {[this](int32_t level) {
                    now += kCallMs;
                    // The check must move the data line only while the clock is low.
                    if (level != sda && scl) problems += "SDA moved while SCL high; ";
                    if (level != sda) {
                        sdaBefore = sda;
                        // Only a real change restarts the lag: DTR(1) twice in a row keeps the
                        // time of the first call.
                        dtrChangedAt = now;
                    }
                    sda = level;
                },
            [this](int32_t level) {
                now += kCallMs;
                if (level != scl && !sda) problems += "SCL moved while SDA low; ";
                scl = level;
            },
            [this] {
                now += kCallMs;
                // The model sees the time after this read's own 0.25 ms has been added.
                return dsr(*this);
            },
            [this] { now += 1; }};
    }
};

// One row: a DSR model, the verdict the check must reach for it and what carriesBus must say of
// the result.
struct ModelCase {
    std::string name;
    std::function<int32_t(const ModelBus&)> dsr;
    LineVerdict verdict;
    bool carries;
};

class LineCheckModels : public ::testing::TestWithParam<ModelCase> {};

TEST_P(LineCheckModels, GivesTheVerdictAndLeavesTheBusIdleWithoutAStartOrStop)
{
    ModelBus bus{GetParam().dsr};
    // The check's clock is the model time, so every measured lag is exact in model milliseconds.
    const LineCheckResult result = checkLines(bus.lines(), [&] { return bus.now; });
    EXPECT_EQ(result.verdict, GetParam().verdict) << verdictName(result.verdict);
    EXPECT_EQ(carriesBus(result), GetParam().carries);
    EXPECT_EQ(bus.problems, "");
    // Both lines high again: the check leaves the bus idle.
    EXPECT_EQ(bus.sda, 1);
    EXPECT_EQ(bus.scl, 1);
    // The lag limit ends each unfollowed change; the check never hangs on one.
    EXPECT_LT(bus.now, 2000);
}

// The "unsteady" model agrees with SDA only when now/0.25 is a multiple of 3. "highForTwoMs" lags
// by 2 ms, which still counts as following but must not carry the bus.
INSTANTIATE_TEST_SUITE_P(Models, LineCheckModels,
    ::testing::Values(ModelCase{"follows", [](const ModelBus& b) { return b.sda; }, LineVerdict::Follows, true},
        ModelCase{"inverted", [](const ModelBus& b) { return 1 - b.sda; }, LineVerdict::Inverted, false},
        ModelCase{"stuckHigh", [](const ModelBus&) { return 1; }, LineVerdict::StuckHigh, false},
        ModelCase{"stuckLow", [](const ModelBus&) { return 0; }, LineVerdict::StuckLow, false},
        ModelCase{"swapped", [](const ModelBus& b) { return b.scl; }, LineVerdict::FollowsRts, false},
        ModelCase{"unsteady",
            [](const ModelBus& b) { return static_cast<int32_t>(b.now / kCallMs) % 3 == 0 ? b.sda : 1 - b.sda; },
            LineVerdict::Erratic, false},
        ModelCase{"highForTwoMs", [](const ModelBus& b) { return b.now - b.dtrChangedAt < 2 ? b.sdaBefore : b.sda; },
            LineVerdict::Follows, false}),
    [](const auto& info) { return info.param.name; });

// With a steady 16 ms lag, median and maximum lag land within two calls of 16, and the settle time
// recommended lies above 16 and at most 22.
TEST(LineCheck, SteadyLagIsMeasuredAndASettleTimeAboveItRecommended)
{
    ModelBus bus{[](const ModelBus& b) { return b.now - b.dtrChangedAt < 16 ? b.sdaBefore : b.sda; }};
    const LineCheckResult result = checkLines(bus.lines(), [&] { return bus.now; });
    EXPECT_EQ(result.verdict, LineVerdict::Follows);
    EXPECT_EQ(result.firstRight, 0);
    EXPECT_NEAR(result.lagMedian, 16, 2 * kCallMs);
    EXPECT_NEAR(result.lagMax, 16, 2 * kCallMs);
    ASSERT_TRUE(result.recommendedSettleMs);
    EXPECT_GT(*result.recommendedSettleMs, 16);
    EXPECT_LE(*result.recommendedSettleMs, 22);
}

TEST(LineCheck, LagBeyondWhatASettleTimeShouldWaitOutGetsNoRecommendation)
{
    // A 70 ms lag still follows the data line, yet no settle time is recommended.
    ModelBus bus{[](const ModelBus& b) { return b.now - b.dtrChangedAt < 70 ? b.sdaBefore : b.sda; }};
    const LineCheckResult result = checkLines(bus.lines(), [&] { return bus.now; });
    EXPECT_EQ(result.verdict, LineVerdict::Follows);
    EXPECT_FALSE(result.recommendedSettleMs);
}

// Each call 0.25 ms and each pause 1 ms: the engine's write cycle makes 39
// pauses and its read cycle 38, each among fewer than 100 calls.
TEST(LineCheck, CallTimesAndCycleTimesFollowFromTheCalls)
{
    // With no lag, each line call costs exactly kCallMs, so median, p95 and max of every call time
    // are 0.25.
    ModelBus bus{[](const ModelBus& b) { return b.sda; }};
    const LineCheckResult result = checkLines(bus.lines(), [&] { return bus.now; });
    EXPECT_DOUBLE_EQ(result.dtrChange.median, kCallMs);
    EXPECT_DOUBLE_EQ(result.rtsChange.p95, kCallMs);
    EXPECT_DOUBLE_EQ(result.dsrReading.max, kCallMs);
    EXPECT_EQ(result.firstRight, 1);
    EXPECT_EQ(result.lagMax, 0);
    EXPECT_FALSE(result.recommendedSettleMs);
    // 39 pauses of 1 ms plus fewer than 100 calls of 0.25 ms put the write cycle between 39 and 64
    // ms; the read cycle lies between 38 and 63 ms.
    EXPECT_GT(result.writeCycleMs, 39);
    EXPECT_LT(result.writeCycleMs, 39 + 100 * kCallMs);
    EXPECT_GT(result.readCycleMs, 38);
    EXPECT_LT(result.readCycleMs, 38 + 100 * kCallMs);
}

TEST(LineCheck, VerdictNamesAreTheJsonNames)
{
    EXPECT_EQ(verdictName(LineVerdict::Follows), "follows");
    EXPECT_EQ(verdictName(LineVerdict::Inverted), "inverted");
    EXPECT_EQ(verdictName(LineVerdict::StuckHigh), "stuck-high");
    EXPECT_EQ(verdictName(LineVerdict::StuckLow), "stuck-low");
    EXPECT_EQ(verdictName(LineVerdict::FollowsRts), "follows-rts");
    EXPECT_EQ(verdictName(LineVerdict::Erratic), "erratic");
}

} // namespace
