/*
 * Checks how the devices and inputs variables become device setups. Valid values give the listed
 * devices with their outside levels. A value that cannot be used is replaced by its default, with
 * exactly one single-line problem naming the variable. Each case is given as raw C strings, where
 * null stands for an unset variable, and its printed form and test name come from the same two
 * values.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/sim_config.h"
#include "sim_printers.h"
#include "sim_variables.h"

namespace {

using i2csim::DeviceSetup;

std::string valueName(const char* value)
{
    // An unset variable, passed as null, is named Unset; a set value goes through caseName.
    return value ? caseName(value) : "Unset";
}

// The two values as test name and as they print.
std::string settingsName(const char* devices, const char* inputs)
{
    return "Devices_" + valueName(devices) + "_Inputs_" + valueName(inputs);
}

void printSettings(const char* devices, const char* inputs, std::ostream* out)
{
    // Prints each variable as NAME="value" or NAME unset; the gtest string printer shows control
    // characters in a value escaped.
    for (const auto& [name, value] :
        {std::pair{i2csim::kDevicesVariable, devices}, std::pair{i2csim::kInputsVariable, inputs}}) {
        *out << name << (value ? "=" + ::testing::PrintToString(std::string(value)) : " unset") << ' ';
    }
}

struct ValidCase {
    const char* devices; // null: variable not set
    const char* inputs;
    std::vector<DeviceSetup> expected;
};

void PrintTo(const ValidCase& c, std::ostream* out)
{
    printSettings(c.devices, c.inputs, out);
}

class ValidConfigTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidConfigTest, BuildsTheDevices)
{
    const auto& c = GetParam();
    const auto config = i2csim::configFromValues(c.devices, c.inputs);
    EXPECT_EQ(config.devices, c.expected);
    // front() is only evaluated when the expectation fails, so it never runs on an empty list.
    EXPECT_TRUE(config.problems.empty()) << config.problems.front();
}

// Examples: an unset devices value gives 0x40 and 0x70. " 64 ,\t0X4e " reads decimal 64 as 0x40
// and allows blanks and an upper-case prefix. An empty or blank list gives no devices. Inputs for
// an address that is not a device are dropped without a problem. Devices come out in the list's
// order, not the inputs' order.
INSTANTIATE_TEST_SUITE_P(Values, ValidConfigTest,
    ::testing::Values(ValidCase{nullptr, nullptr, {{0x40, 0xFF}, {0x70, 0xFF}}},
        ValidCase{"0x40,0x72,0x7E", nullptr, {{0x40, 0xFF}, {0x72, 0xFF}, {0x7E, 0xFF}}},
        ValidCase{" 64 ,\t0X4e ", nullptr, {{0x40, 0xFF}, {0x4E, 0xFF}}}, ValidCase{"", nullptr, {}},
        ValidCase{"  ", "0x40:0x0F", {}}, ValidCase{nullptr, "0x40:0x0F", {{0x40, 0x0F}, {0x70, 0xFF}}},
        ValidCase{nullptr, "0x70 : 0 , 0x40:255", {{0x40, 0xFF}, {0x70, 0x00}}},
        ValidCase{"0x42", "0x42:0x5A,0x70:0", {{0x42, 0x5A}}}, ValidCase{nullptr, "", {{0x40, 0xFF}, {0x70, 0xFF}}}),
    [](const auto& info) { return settingsName(info.param.devices, info.param.inputs); });

struct GarbageCase {
    const char* devices;
    const char* inputs;
    const char* variable; // the one to be named in the message
};

void PrintTo(const GarbageCase& c, std::ostream* out)
{
    printSettings(c.devices, c.inputs, out);
}

std::string garbageName(const ::testing::TestParamInfo<GarbageCase>& info)
{
    return settingsName(info.param.devices, info.param.inputs);
}

class GarbageConfigTest : public ::testing::TestWithParam<GarbageCase> {};

TEST_P(GarbageConfigTest, FallsBackToTheDefaultWithOneLine)
{
    const auto& c = GetParam();
    const auto config = i2csim::configFromValues(c.devices, c.inputs);
    // Any refused value gives the full default list, never a partial parse such as 0x40 alone from
    // "0x40,,0x70".
    EXPECT_EQ(config.devices, (std::vector<DeviceSetup>{{0x40, 0xFF}, {0x70, 0xFF}}));
    ASSERT_EQ(config.problems.size(), 1u);
    const std::string& line = config.problems.front();
    EXPECT_NE(line.find(c.variable), std::string::npos) << line;
    EXPECT_NE(line.find("using the default"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

// Refused lists include an odd byte (0x41), one above the range (0x80), one between the ranges
// (0x50), overflow, empty entries, a trailing comma, another separator, and 0x40,64, where both
// entries name the same device.
INSTANTIATE_TEST_SUITE_P(Devices, GarbageConfigTest,
    ::testing::Values(GarbageCase{"0x41", nullptr, i2csim::kDevicesVariable},
        GarbageCase{"0x80", nullptr, i2csim::kDevicesVariable}, GarbageCase{"0x50", nullptr, i2csim::kDevicesVariable},
        GarbageCase{"abc", nullptr, i2csim::kDevicesVariable}, GarbageCase{"0x4G", nullptr, i2csim::kDevicesVariable},
        GarbageCase{"0x", nullptr, i2csim::kDevicesVariable}, GarbageCase{"-64", nullptr, i2csim::kDevicesVariable},
        GarbageCase{"99999999999999999999", nullptr, i2csim::kDevicesVariable},
        GarbageCase{"0x40,,0x70", nullptr, i2csim::kDevicesVariable},
        GarbageCase{"0x40,", nullptr, i2csim::kDevicesVariable},
        GarbageCase{"0x40;0x70", nullptr, i2csim::kDevicesVariable},
        GarbageCase{"0x40,64", nullptr, i2csim::kDevicesVariable},
        GarbageCase{"0x40\n0x70", nullptr, i2csim::kDevicesVariable}),
    garbageName);

// Inputs need exactly one ADDRESS:LEVELS pair per entry, with levels 0 to 255, an even expander
// address, and no address given twice.
INSTANTIATE_TEST_SUITE_P(Inputs, GarbageConfigTest,
    ::testing::Values(GarbageCase{nullptr, "0x40", i2csim::kInputsVariable},
        GarbageCase{nullptr, "0x40:", i2csim::kInputsVariable}, GarbageCase{nullptr, ":0x0F", i2csim::kInputsVariable},
        GarbageCase{nullptr, "0x40:256", i2csim::kInputsVariable},
        GarbageCase{nullptr, "0x40:-1", i2csim::kInputsVariable},
        GarbageCase{nullptr, "0x41:0x0F", i2csim::kInputsVariable},
        GarbageCase{nullptr, "0x40:0x0F:1", i2csim::kInputsVariable},
        GarbageCase{nullptr, "0x40:1,0x40:2", i2csim::kInputsVariable},
        GarbageCase{nullptr, "0x40:0x0F,", i2csim::kInputsVariable}),
    garbageName);

TEST(ConfigFallback, ARefusedAddressNamesTheExpanderRangesAndTheDefault)
{
    const auto config = i2csim::configFromValues("0x4F", nullptr);
    ASSERT_EQ(config.problems.size(), 1u);
    const std::string& line = config.problems.front();
    EXPECT_NE(line.find("is not an expander address byte (even, 0x40 to 0x4E or 0x70 to 0x7E)"), std::string::npos)
        << line;
    EXPECT_NE(line.find("using the default 0x40,0x70"), std::string::npos) << line;
}

TEST(ConfigFallback, EachVariableFallsBackOnItsOwn)
{
    // A bad inputs value keeps the valid device list: 0x44 stays, with its levels back at 0xFF.
    const auto config = i2csim::configFromValues("0x44", "0x44:zero");
    EXPECT_EQ(config.devices, (std::vector<DeviceSetup>{{0x44, 0xFF}}));
    ASSERT_EQ(config.problems.size(), 1u);
    EXPECT_NE(config.problems.front().find(std::string(i2csim::kInputsVariable) + "=\"0x44:zero\""), std::string::npos)
        << config.problems.front();

    const auto both = i2csim::configFromValues("x", "y");
    EXPECT_EQ(both.devices, (std::vector<DeviceSetup>{{0x40, 0xFF}, {0x70, 0xFF}}));
    EXPECT_EQ(both.problems.size(), 2u);
}

TEST(ConfigFallback, ALongValueIsEchoedCutWithItsLength)
{
    const std::string digits(120000, '7');
    const std::string list = "0x40," + digits;
    const auto config = i2csim::configFromValues(list.c_str(), digits.c_str());
    ASSERT_EQ(config.problems.size(), 2u);
    // The echo keeps the first 60 characters: "0x40," is 5 of them, so 55 digits follow, and the
    // full length 5 + 120000 = 120005 is given after the cut.
    const std::string shown = "\"0x40," + digits.substr(0, 55) + "\"... (120005 characters)";
    const std::string entry = "\"" + digits.substr(0, 60) + "\"... (120000 characters)";
    EXPECT_EQ(config.problems[0],
        "i2csim: ignoring " + std::string(i2csim::kDevicesVariable) + "=" + shown + ": " + entry
            + " is not a number; using the default 0x40,0x70");
    EXPECT_EQ(config.problems[1],
        "i2csim: ignoring " + std::string(i2csim::kInputsVariable) + "=" + entry + ": " + entry
            + " is not ADDRESS:LEVELS; using the default: no pin pulled (0xFF)");
}

} // namespace
