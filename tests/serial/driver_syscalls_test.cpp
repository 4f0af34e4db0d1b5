// What the driver asks of the system, seen through the shim.
#include "captured_stderr.h"
#include "driver_fixture.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sys/ioctl.h>
#include <termios.h>

namespace shim {
// Defined in shim so that gtest finds it by argument lookup and prints differing records field by
// field; the call kind shows as its number.
void PrintTo(const Record& r, std::ostream* out)
{
    *out << "{call " << static_cast<int>(r.call) << " path '" << r.path << "' argument " << r.argument << " request "
         << r.request << '}';
}
} // namespace shim

namespace {

using shim::Call;
using shim::Record;

// The open the driver must make: read-write, not as controlling terminal, without waiting for
// carrier, and closed on exec.
Record opened(const std::string& path)
{
    return {Call::Open, path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC};
}
// A modem-line ioctl as recorded: no path, the bit mask as argument, and the request.
Record modemIoctl(unsigned long request, int bits)
{
    return {Call::Ioctl, {}, bits, request};
}

TEST_F(DriverTest, OpensCom1WithoutBlockingOrControllingTerminalThenTakesItAndSetsTheMode)
{
    shim::addFakeDevice("/dev/ttyS0");
    EXPECT_EQ(driver.opencom("com1:9600,N,8,1"), 1);
    // The whole record list is compared, so any extra call at opening, a line change included,
    // fails the test.
    const std::vector<Record> expected{
        opened("/dev/ttyS0"), {Call::Ioctl, {}, 0, TIOCEXCL}, {Call::GetAttr}, {Call::SetAttr, {}, TCSANOW}};
    EXPECT_EQ(shim::records(), expected);
}

// With no port open, every line call returns 0 without a system call or a message, and DSR reads 1
// as a released line would.
TEST_F(DriverTest, LineCallsBeforeOpencomDoNothingAndDsrReadsHigh)
{
    CapturedStderr captured;
    EXPECT_EQ(driver.dtr(1), 0);
    EXPECT_EQ(driver.rts(0), 0);
    EXPECT_EQ(driver.dsr(), 1);
    EXPECT_EQ(captured.text(), "");
    EXPECT_TRUE(shim::records().empty());
}

TEST_F(DriverTest, SecondOpencomClosesTheFirstPortBeforeOpeningTheNext)
{
    shim::addFakeDevice("/dev/ttyS0");
    shim::addFakeDevice("/dev/ttyS1");
    driver.opencom("com1:9600,N,8,1");
    driver.opencom("com2:9600,N,8,1");
    const auto& calls = shim::records();
    // The close must come right before the second open, and only ttyS1 stays open afterwards.
    const auto second = std::ranges::find(calls, opened("/dev/ttyS1"));
    ASSERT_NE(second, calls.end());
    EXPECT_EQ(*(second - 1), Record{Call::Close});
    EXPECT_EQ(shim::openFakeDevices(), 1u);
}

TEST_F(DriverTest, UnloadingClosesThePort)
{
    shim::addFakeDevice("/dev/ttyS0");
    driver.opencom("com1:9600,N,8,1");
    driver.unload();
    EXPECT_EQ(shim::records().back(), Record{Call::Close});
    EXPECT_EQ(shim::openFakeDevices(), 0u);
}

TEST_F(DriverTest, DsrMakesOneStatusReadAndLooksOnlyAtTheDsrBit)
{
    shim::addFakeDevice("/dev/ttyS0");
    driver.opencom("com1:9600,N,8,1");
    const auto before = shim::records().size();
    shim::setModemStatus(TIOCM_DSR);
    EXPECT_EQ(driver.dsr(), 1);
    // With every other status bit set but DSR clear, the reading must be 0. Each reading is one
    // TIOCMGET, recorded with argument 0.
    shim::setModemStatus(TIOCM_CTS | TIOCM_CAR | TIOCM_RNG | TIOCM_DTR | TIOCM_RTS);
    EXPECT_EQ(driver.dsr(), 0);
    const std::vector<Record> reads(shim::records().begin() + before, shim::records().end());
    EXPECT_EQ(reads, std::vector<Record>(2, modemIoctl(TIOCMGET, 0)));
}

// One line call, and the single record it must leave.
struct LineCase {
    const char* name;
    std::function<int32_t(LoadedDriver&)> call;
    Record expected;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c)
{
    return out << c.name;
}

class LineCallTest : public DriverTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineCallTest, MakesExactlyOneIoctlOnItsOwnLine)
{
    shim::addFakeDevice("/dev/ttyS0");
    driver.opencom("com1:9600,N,8,1");
    const auto before = shim::records().size();
    // Each call returns 1 and leaves exactly its one record, so DtrHigh must be TIOCMBIS with
    // TIOCM_DTR, with no status read and no other line touched.
    EXPECT_EQ(GetParam().call(driver), 1);
    const std::vector<Record> made(shim::records().begin() + before, shim::records().end());
    EXPECT_EQ(made, std::vector<Record>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(Lines, LineCallTest,
    ::testing::Values(LineCase{"DtrHigh", [](LoadedDriver& d) { return d.dtr(1); }, modemIoctl(TIOCMBIS, TIOCM_DTR)},
        LineCase{"DtrLow", [](LoadedDriver& d) { return d.dtr(0); }, modemIoctl(TIOCMBIC, TIOCM_DTR)},
        LineCase{"RtsHigh", [](LoadedDriver& d) { return d.rts(1); }, modemIoctl(TIOCMBIS, TIOCM_RTS)},
        LineCase{"RtsLow", [](LoadedDriver& d) { return d.rts(0); }, modemIoctl(TIOCMBIC, TIOCM_RTS)}),
    [](const auto& info) { return std::string(info.param.name); });

// Mode text, an optional variable with its value, and the device path that opencom must open
// first.
struct DeviceCase {
    const char* name;
    const char* mode;
    const char* variable; // set to the value below, or nullptr
    const char* value;
    const char* device;
};

std::ostream& operator<<(std::ostream& out, const DeviceCase& c)
{
    return out << c.name;
}

class DeviceChoiceTest : public DriverTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceChoiceTest, OpensTheDeviceThatStandsForThePort)
{
    if (GetParam().variable) setenv(GetParam().variable, GetParam().value, 1);
    shim::addFakeDevice(GetParam().device);
    EXPECT_EQ(driver.opencom(GetParam().mode), 1);
    ASSERT_FALSE(shim::records().empty());
    EXPECT_EQ(shim::records().front(), opened(GetParam().device));
}

// COMn defaults to /dev/ttyS(n-1) and the mode prefix is matched in any case. A variable names the
// device only for its own port, and an empty value leaves the default.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceChoiceTest,
    ::testing::Values(DeviceCase{"Com2ByDefault", "com2:9600,N,8,1", nullptr, nullptr, "/dev/ttyS1"},
        DeviceCase{"Com3ByDefault", "COM3:9600,N,8,1", nullptr, nullptr, "/dev/ttyS2"},
        DeviceCase{"Com1Named", "com1:9600,N,8,1", "I2CBUS_COM1", "/dev/ttyUSB0", "/dev/ttyUSB0"},
        DeviceCase{"Com2Named", "com2:9600,N,8,1", "I2CBUS_COM2", "/dev/ttyACM0", "/dev/ttyACM0"},
        DeviceCase{"Com2IgnoresCom1Name", "com2:9600,N,8,1", "I2CBUS_COM1", "/dev/ttyUSB0", "/dev/ttyS1"},
        DeviceCase{"EmptyNameMeansDefault", "com1:9600,N,8,1", "I2CBUS_COM1", "", "/dev/ttyS0"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The line changes, the DSR readings and the waits, in their order.
std::vector<Record> linesAndWaits()
{
    // Keeps line sets and clears, status reads and sleeps in recorded order; the calls made at
    // opening fall out.
    std::vector<Record> kept;
    for (const Record& record : shim::records()) {
        const bool line = record.call == Call::Ioctl && (record.request == TIOCMBIS || record.request == TIOCMBIC);
        const bool reading = record.call == Call::Ioctl && record.request == TIOCMGET;
        if (line || reading || record.call == Call::Sleep) kept.push_back(record);
    }
    return kept;
}

void changeAndRead(const LoadedDriver& driver)
{
    // A line change, two readings, another change and one reading: only the first reading after
    // each change may wait.
    driver.opencom("com1:9600,N,8,1");
    driver.dtr(0);
    driver.dsr();
    driver.dsr();
    driver.rts(1);
    driver.dsr();
}

} // namespace

TEST_F(DriverTest, SettleTimeWaitsBeforeTheFirstDsrReadingAfterEachLineChange)
{
    shim::addFakeDevice("/dev/ttyS0");
    setenv(serialdriver::kSettleVariable, "7", 1);
    changeAndRead(driver);
    // The variable's 7 becomes a Sleep record with argument 7.
    const Record wait{Call::Sleep, {}, 7};
    // The second reading has no wait before it, because no line changed since the first.
    const std::vector<Record> expected{modemIoctl(TIOCMBIC, TIOCM_DTR), wait, modemIoctl(TIOCMGET, 0),
        modemIoctl(TIOCMGET, 0), modemIoctl(TIOCMBIS, TIOCM_RTS), wait, modemIoctl(TIOCMGET, 0)};
    EXPECT_EQ(linesAndWaits(), expected);
}

// A value of nullopt leaves the variable unset; message is the whole standard-error text expected.
struct SettleValueCase {
    std::string name;
    std::optional<std::string> value;
    std::string message;
};

void PrintTo(const SettleValueCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class SettleValue : public DriverTest, public ::testing::WithParamInterface<SettleValueCase> {};

TEST_P(SettleValue, LeavesTheTimingAsItWas)
{
    shim::addFakeDevice("/dev/ttyS0");
    // Unset stays unset, because the fixture cleared the variable.
    if (GetParam().value) setenv(serialdriver::kSettleVariable, GetParam().value->c_str(), 1);
    CapturedStderr captured;
    changeAndRead(driver);
    EXPECT_EQ(captured.text(), GetParam().message);
    // For every value here, valid zero or empty as well as rejected, the driver makes no Sleep at
    // all.
    EXPECT_EQ(std::ranges::count(shim::records(), Call::Sleep, &Record::call), 0);
}

// Zero and empty are silent. A word or anything above 1000 gives one line naming the value, and
// the driver then runs with no settle time.
INSTANTIATE_TEST_SUITE_P(Serial, SettleValue,
    ::testing::Values(SettleValueCase{"Unset", std::nullopt, ""}, SettleValueCase{"Zero", "0", ""},
        SettleValueCase{"Empty", "", ""},
        SettleValueCase{"Word", "soon",
            "port.dll: I2CBUS_SERIAL_SETTLE_MS=\"soon\" is not a number of milliseconds from 0 to 1000; no settle "
            "time\n"},
        SettleValueCase{"TooLong", "1001",
            "port.dll: I2CBUS_SERIAL_SETTLE_MS=\"1001\" is not a number of milliseconds from 0 to 1000; no settle "
            "time\n"}),
    [](const auto& info) { return info.param.name; });
