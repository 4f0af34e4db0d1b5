// The simulated adapters between the port's lines and the bus: which values
// of I2CBUS_SIM_ADAPTER they take, and what DSR reads through each, at
// times the test gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "core/adapter_model.h"

namespace {

using i2csim::AdapterKind;
using i2csim::AdapterModel;
using i2csim::AdapterSetup;

// The times given to the model are multiples of this; the lag test reads lag:3 as three of them.
constexpr std::int64_t kMs = 1'000'000;

// An empty setup means the text must be refused.
struct ParseCase {
    std::string text;
    std::optional<AdapterSetup> setup;
};

class AdapterValue : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AdapterValue, IsTakenOrRefused)
{
    const auto setup = i2csim::parseAdapter(GetParam().text);
    EXPECT_EQ(setup, GetParam().setup);
    if (setup) {
        // Every accepted text must format back to itself, so only one spelling is accepted per
        // setup: lowercase kind names and lag as plain digits.
        EXPECT_EQ(i2csim::adapterText(*setup), GetParam().text);
    }
}

// The lag runs from 0 to 1000 inclusive; 1001, negative values, a unit or no number are refused,
// as are capitals, a bare stuck, and direct, though Direct is a kind the reading test builds.
INSTANTIATE_TEST_SUITE_P(Sim, AdapterValue,
    ::testing::Values(ParseCase{"lag:16", AdapterSetup{AdapterKind::Lag, 16}},
        ParseCase{"lag:0", AdapterSetup{AdapterKind::Lag, 0}},
        ParseCase{"lag:1000", AdapterSetup{AdapterKind::Lag, 1000}},
        ParseCase{"stuck-high", AdapterSetup{AdapterKind::StuckHigh}},
        ParseCase{"stuck-low", AdapterSetup{AdapterKind::StuckLow}},
        ParseCase{"inverted", AdapterSetup{AdapterKind::Inverted}},
        ParseCase{"swapped", AdapterSetup{AdapterKind::Swapped}},
        ParseCase{"erratic", AdapterSetup{AdapterKind::Erratic}},
        ParseCase{"no-pullup", AdapterSetup{AdapterKind::NoPullup}}, ParseCase{"lag:1001", std::nullopt},
        ParseCase{"lag:-1", std::nullopt}, ParseCase{"lag:", std::nullopt}, ParseCase{"lag:3ms", std::nullopt},
        ParseCase{"lag", std::nullopt}, ParseCase{"Inverted", std::nullopt}, ParseCase{"stuck", std::nullopt},
        ParseCase{"direct", std::nullopt}),
    [](const auto& info) {
        std::string name;
        // Characters other than letters and digits become underscores and the index is appended,
        // so lag:16 becomes lag_16_0 and two texts that differ only in punctuation still get
        // distinct names.
        for (char c : info.param.text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name + "_" + std::to_string(info.index);
    });

// DSR as each adapter reads it, for SCL and SDA in all four combinations.
TEST(AdapterModel, ReadsTheLinesAsItsKindSays)
{
    struct Expected {
        AdapterKind kind;
        std::vector<int32_t> readings; // for (scl, sda) = (0,0), (0,1), (1,0), (1,1)
    };
    // Direct and NoPullup read SDA, Inverted reads its opposite, Swapped reads SCL and the stuck
    // kinds ignore both lines.
    for (const Expected& expected :
        std::vector<Expected>{{AdapterKind::Direct, {0, 1, 0, 1}}, {AdapterKind::NoPullup, {0, 1, 0, 1}},
            {AdapterKind::StuckHigh, {1, 1, 1, 1}}, {AdapterKind::StuckLow, {0, 0, 0, 0}},
            {AdapterKind::Inverted, {1, 0, 1, 0}}, {AdapterKind::Swapped, {0, 0, 1, 1}}}) {
        AdapterModel model(AdapterSetup{expected.kind});
        std::vector<int32_t> readings;
        for (bool scl : {false, true}) {
            // The time is 0 because none of these kinds depends on it; the loop order matches the
            // order of the expected readings.
            for (bool sda : {false, true}) readings.push_back(model.dsr(0, scl, sda));
        }
        EXPECT_EQ(readings, expected.readings) << i2csim::adapterText(model.setup());
    }
}

TEST(AdapterModel, WithoutAPullUpTheDataLineIsNeverDrivenHigh)
{
    // Without a pull-up a request to drive the data line high gives false, while the inverted
    // adapter does drive it; a request for low never drives it.
    EXPECT_FALSE(AdapterModel(AdapterSetup{AdapterKind::NoPullup}).dataDrive(true));
    EXPECT_TRUE(AdapterModel(AdapterSetup{AdapterKind::Inverted}).dataDrive(true));
    EXPECT_FALSE(AdapterModel().dataDrive(false));
}

// DSR gives the data line as it was the lag ago, whatever it is now.
TEST(AdapterModel, LagReadsTheDataLineAsItWasThatLongAgo)
{
    AdapterModel model(AdapterSetup{AdapterKind::Lag, 3});
    model.linesAt(10 * kMs, false);
    model.linesAt(11 * kMs, true);
    model.linesAt(12 * kMs, false);
    model.linesAt(20 * kMs, false);
    // Each read looks back 3 ms. At 12 ms that is 9 ms, before any recorded level, so the idle
    // line reads 1; at 13 ms it is 10 ms, which is low.
    EXPECT_EQ(model.dsr(12 * kMs, true, false), 1); // still the idle line
    EXPECT_EQ(model.dsr(13 * kMs, true, false), 0);
    // 14.5 ms looks at 11.5 ms, which falls in the high level set at 11 ms.
    EXPECT_EQ(model.dsr(14 * kMs + kMs / 2, true, false), 1);
    EXPECT_EQ(model.dsr(15 * kMs, true, false), 0);
    // 27 ms still sees the low level set at 20 ms, although SDA is high now.
    EXPECT_EQ(model.dsr(30 * kMs, true, true), 0);
}

TEST(AdapterModel, ErraticReadsBothLevelsTheSameWayInEveryRun)
{
    // Two fresh models give the same 64 readings, so the erratic sequence is fixed for every run,
    // and it must still contain both levels while both lines are high.
    AdapterModel first(AdapterSetup{AdapterKind::Erratic});
    AdapterModel second(AdapterSetup{AdapterKind::Erratic});
    std::vector<int32_t> readings, again;
    for (int i = 0; i < 64; ++i) {
        readings.push_back(first.dsr(0, true, true));
        again.push_back(second.dsr(0, true, true));
    }
    EXPECT_EQ(readings, again);
    EXPECT_NE(std::count(readings.begin(), readings.end(), 0), 0);
    EXPECT_NE(std::count(readings.begin(), readings.end(), 1), 0);
}

} // namespace
