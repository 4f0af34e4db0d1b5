// What i2cbus tells about the adapter's lines, on the simulated expander
// behind each adapter it can be: the line check's verdict, the idle-line
// test before the bus is addressed, the settle time, and the recovery.
#include "i2cbus_fixture.h"

#include <adapter_info.h>
#include <settle_time.h>
#include <sim_variables.h>

#include <regex>

namespace {

// On the simulated driver with this adapter, no settle time unless given,
// and a sysfs that knows no device, so nothing depends on the machine.
class LinesTest : public I2cbusTest {
protected:
    // Every run sets the adapter, settle time, sysfs root and log itself. A nullopt settleMs
    // unsets the variable, so no setting of the test's own environment leaks in.
    ProcessEnd runOn(const std::string& adapter, const std::vector<std::string>& arguments,
        std::optional<std::string> settleMs = std::nullopt, EnvironmentChanges environment = {}) const
    {
        environment[i2csim::kAdapterVariable] = adapter;
        environment[serialdriver::kSettleVariable] = std::move(settleMs);
        environment[serialdriver::kSysfsRootVariable] = scratch.path().string();
        environment[i2csim::kLogVariable] = logFile().string();
        return Run(arguments, environment);
    }
    std::filesystem::path logFile() const { return scratch.path() / "sim.log"; }
    // The simulated bus's events after OPENCOM.
    std::vector<std::string> busEvents() const
    {
        // A leading OPENCOM is dropped, so an empty result means the bus saw nothing beyond the
        // port being opened.
        auto events = fileLines(logFile());
        if (!events.empty() && events.front().starts_with("OPENCOM")) events.erase(events.begin());
        return events;
    }
};

// Matches "name": followed by a quoted string, returned with its quotes, or by a bare value up to
// the next comma or brace; gives "(none)" when absent. In {"verdict":"follows","lag_ms":16.4},
// verdict gives "\"follows\"" and lag_ms gives 16.4.
std::string jsonField(const std::string& json, const std::string& name)
{
    std::smatch match;
    if (!std::regex_search(json, match, std::regex("\"" + name + "\":(\"[^\"]*\"|[^,}]*)"))) return "(none)";
    return match[1];
}

struct AdapterCase {
    std::string name;
    std::string adapter; // I2CBUS_SIM_ADAPTER
    std::string verdict;
    // 0 when the lines carry the bus, otherwise 6.
    int exitCode;
};

void PrintTo(const AdapterCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class AdapterVerdict : public LinesTest, public ::testing::WithParamInterface<AdapterCase> {};

TEST_P(AdapterVerdict, LinesGivesTheVerdictAndExitStatusAndAddressesNoDevice)
{
    const AdapterCase& param = GetParam();
    const ProcessEnd plain = runOn(param.adapter, {"lines"});
    EXPECT_EQ(plain.exitCode, param.exitCode) << plain.err;
    // The leading newline makes the verdict start a line of its own.
    EXPECT_NE(plain.out.find("\nverdict: " + param.verdict + ": "), std::string::npos) << plain.out;
    EXPECT_NE(
        plain.out.find(param.exitCode == 0 ? "the lines can carry the bus\n" : "the lines cannot carry the bus: "),
        std::string::npos)
        << plain.out;
    // The check made neither a START nor a STOP, so no device was addressed.
    for (const auto& event : busEvents()) {
        EXPECT_NE(event, "START");
        EXPECT_NE(event, "STOP");
    }

    const ProcessEnd json = runOn(param.adapter, {"lines", "--json"});
    EXPECT_EQ(json.exitCode, param.exitCode);
    EXPECT_EQ(jsonField(json.out, "verdict"), '"' + param.verdict + '"');
    EXPECT_EQ(jsonField(json.out, "carries_bus"), param.exitCode == 0 ? "true" : "false");
    // Without --port the check reports /dev/ttyS1, and with the empty sysfs root it knows no
    // kernel driver.
    EXPECT_EQ(jsonField(json.out, "device"), "\"/dev/ttyS1\"");
    EXPECT_EQ(jsonField(json.out, "kernel_driver"), "null");
    // std::stod throws if the field is missing, since "(none)" holds no number.
    const double firstRight = std::stod(jsonField(json.out, "first_right"));
    if (param.exitCode == 0) {
        // first_right is checked only for adapters whose lines carry the bus.
        EXPECT_EQ(firstRight, 1);
    }
    // A 16 ms lag must measure at least 15 ms; any other adapter needs only a value of 0 or more.
    EXPECT_GE(std::stod(jsonField(json.out, "lag_ms")), param.adapter == "lag:16" ? 15.0 : 0.0);
    // The JSON form is a single line.
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1);
}

// no-pullup is expected to read as stuck-low and swapped as following RTS. A 16 ms lag still
// follows, yet exits 6 like every fault, while lag:0 passes.
INSTANTIATE_TEST_SUITE_P(I2cbus, AdapterVerdict,
    ::testing::Values(AdapterCase{"Direct", "", "follows", 0}, AdapterCase{"Lag", "lag:16", "follows", 6},
        AdapterCase{"NoLag", "lag:0", "follows", 0}, AdapterCase{"StuckHigh", "stuck-high", "stuck-high", 6},
        AdapterCase{"StuckLow", "stuck-low", "stuck-low", 6}, AdapterCase{"Inverted", "inverted", "inverted", 6},
        AdapterCase{"Swapped", "swapped", "follows-rts", 6}, AdapterCase{"Erratic", "erratic", "erratic", 6},
        AdapterCase{"NoPullup", "no-pullup", "stuck-low", 6}),
    [](const auto& info) { return info.param.name; });

// 16 ms of lag read a byte as another; the settle time that lines recommends
// makes the acknowledges and the byte right. (Waits that the system adds
// only make the readings later, never wrong.)
TEST_F(LinesTest, ARecommendedSettleTimeMakesALaggingAdapterReadRight)
{
    const EnvironmentChanges inputs{{i2csim::kInputsVariable, "0x40:0xA5"}};
    const ProcessEnd check = runOn("lag:16", {"lines", "--json"});
    ASSERT_EQ(check.exitCode, 6);
    // The recommendation must be a bare whole number, and stderr must suggest exactly that value
    // for the settle variable.
    const std::string settle = jsonField(check.out, "recommended_settle_ms");
    ASSERT_TRUE(std::regex_match(settle, std::regex("[0-9]+"))) << check.out;
    EXPECT_NE(check.err.find("try " + std::string(serialdriver::kSettleVariable) + "=" + settle), std::string::npos);

    // Without a settle time the lagging adapter does not read back 0xA5.
    EXPECT_NE(runOn("lag:16", {"read", "0x40", "--release"}, std::nullopt, inputs).out, "10100101 -> 165\n");

    // Run with the recommended settle time, the check passes and echoes the value as settle_ms.
    const ProcessEnd settled = runOn("lag:16", {"lines", "--json"}, settle);
    EXPECT_EQ(settled.exitCode, 0) << settled.out;
    EXPECT_EQ(jsonField(settled.out, "settle_ms"), settle);
    EXPECT_EQ(jsonField(settled.out, "first_right"), "1.000");

    // With the settle time the acknowledges read right: NACK where no device is, and ACK at 0x40.
    const ProcessEnd missing = runOn("lag:16", {"write", "0x42", "1"}, settle);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "0x42 write 1 (0x01): address NACK, data NACK\n");
    const ProcessEnd present = runOn("lag:16", {"write", "0x40", "165"}, settle);
    EXPECT_EQ(present.exitCode, 0);
    EXPECT_EQ(present.out, "0x40 write 165 (0xA5): address ACK, data ACK\n");
    const ProcessEnd read = runOn("lag:16", {"read", "0x40", "--release"}, settle, inputs);
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.out, "10100101 -> 165\n");
}

struct IdleCase {
    std::string name;
    std::vector<std::string> arguments;
};

void PrintTo(const IdleCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class IdleLowLine : public LinesTest, public ::testing::WithParamInterface<IdleCase> {};

// A data line low while idle stops every bus command before its first START, with exit 6 and
// nothing on stdout.
TEST_P(IdleLowLine, SendsNoAddressAndExits6)
{
    const ProcessEnd end = runOn("stuck-low", GetParam().arguments);
    EXPECT_EQ(end.exitCode, 6);
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.err, "i2cbus: the data line reads low with the bus idle: run `i2cbus lines`\n");
    // Not a single bus event follows OPENCOM.
    EXPECT_EQ(busEvents(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(I2cbus, IdleLowLine,
    ::testing::Values(IdleCase{"Scan", {"scan"}}, IdleCase{"Write", {"write", "0x40", "1"}},
        IdleCase{"Read", {"read", "0x40", "--release"}}, IdleCase{"Light", {"light", "--cycles", "1"}},
        IdleCase{"Poll", {"poll", "0x40", "--cycles", "1"}}),
    [](const auto& info) { return info.param.name; });

// The adapter "" is the direct one; no-pullup keeps the data line low.
TEST_F(LinesTest, RecoverSaysWhetherTheDataLineIsReleased)
{
    const ProcessEnd released = runOn("", {"recover"});
    EXPECT_EQ(released.exitCode, 0);
    EXPECT_EQ(released.out, "nine clock pulses and a STOP sent; the data line is released\n");

    const ProcessEnd held = runOn("no-pullup", {"recover", "--json"});
    EXPECT_EQ(held.exitCode, 6);
    EXPECT_EQ(held.out, "{\"operation\":\"recover\",\"low_before\":true,\"released\":false}\n");
    EXPECT_NE(held.err.find("the data line still reads low"), std::string::npos);
}

// As the kernel's recovery: SDA released, nine pulses of SCL, then SDA low
// and released again while SCL is high, which is a STOP.
TEST_F(LinesTest, RecoverMakesNineClockPulsesAndAStop)
{
    const ProcessEnd end = runRecorded({"recover"});
    ASSERT_TRUE(end.exited) << end.err;
    std::vector<std::string> calls;
    for (const auto& line : recording()) {
        // Keeps only the line setters, dropping DSR readings and pauses.
        if (line.starts_with("DTR") || line.starts_with("RTS")) calls.push_back(line);
    }
    // In the order expected here, DTR plays the data line and RTS the clock. Both are released and
    // the data line released again, then come nine low-high clock pulses, then clock low, data
    // low, clock high and data high.
    std::vector<std::string> expected{"DTR(1)", "RTS(1)", "DTR(1)"};
    for (int pulse = 0; pulse < 9; ++pulse) {
        expected.push_back("RTS(0)");
        expected.push_back("RTS(1)");
    }
    for (const char* call : {"RTS(0)", "DTR(0)", "RTS(1)", "DTR(1)"}) expected.push_back(call);
    EXPECT_EQ(calls, expected);
}

} // namespace
