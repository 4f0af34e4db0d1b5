// A port that fails says so once on standard error and then keeps quiet.
#include "captured_stderr.h"
#include "driver_fixture.h"

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <sys/ioctl.h>
#include <vector>

namespace {

struct FailureCase {
    const char* name;
    const char* mode;
    int openError; // errno for opening /dev/ttyS0, 0 to succeed
    unsigned long failingIoctl; // request that fails with EIO, 0 for none
    const char* message;
    long modemIoctls; // made in all, the failing one included
    std::vector<int> dsrReadings; // one in each round; a failing reading itself is 1 (released)
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c)
{
    return out << c.name;
}

class FailureTest : public DriverTest, public ::testing::WithParamInterface<FailureCase> {};

// The calls of a bus cycle, twice, so that anything made after the failure
// shows. A working port reads DSR low (0); every reading is compared.
TEST_P(FailureTest, WritesOneLineThenLeavesTheLinesAloneAndDsrReadsHigh)
{
    shim::addFakeDevice("/dev/ttyS0", GetParam().openError);
    if (GetParam().failingIoctl) shim::failIoctl(GetParam().failingIoctl, EIO);
    shim::setModemStatus(0);
    CapturedStderr captured;
    driver.opencom(GetParam().mode);
    std::vector<int> dsrReadings;
    for (int round = 0; round < 2; ++round) {
        driver.dtr(1);
        driver.rts(1);
        dsrReadings.push_back(driver.dsr());
        driver.dtr(0);
        driver.rts(0);
    }
    EXPECT_EQ(dsrReadings, GetParam().dsrReadings);
    EXPECT_EQ(captured.text(), GetParam().message);
    EXPECT_EQ(std::ranges::count_if(shim::records(),
                  [](const shim::Record& r) {
                      return r.request == TIOCMBIS || r.request == TIOCMBIC || r.request == TIOCMGET;
                  }),
        GetParam().modemIoctls);
    EXPECT_EQ(shim::openFakeDevices(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailureTest,
    ::testing::Values(FailureCase{"MissingDevice", "com1:9600,N,8,1", ENOENT, 0,
                          "port.dll: /dev/ttyS0: cannot open: No such file or directory (does the device exist? "
                          "I2CBUS_COM1 or I2CBUS_COM2 can name another)\n",
                          0, {1, 1}},
        FailureCase{"NoAccess", "com1:9600,N,8,1", EACCES, 0,
            "port.dll: /dev/ttyS0: cannot open: Permission denied (is the user in the dialout group?)\n", 0, {1, 1}},
        FailureCase{"NotPermitted", "com1:9600,N,8,1", EPERM, 0,
            "port.dll: /dev/ttyS0: cannot open: Operation not permitted (is the user in the dialout group?)\n", 0,
            {1, 1}},
        FailureCase{"Busy", "com1:9600,N,8,1", EBUSY, 0,
            "port.dll: /dev/ttyS0: cannot open: Device or resource busy (is another program using the port?)\n", 0,
            {1, 1}},
        FailureCase{"NotExclusive", "com1:9600,N,8,1", 0, TIOCEXCL,
            "port.dll: /dev/ttyS0: cannot take it exclusively: Input/output error\n", 0, {1, 1}},
        FailureCase{"SettingDtrFails", "com1:9600,N,8,1", 0, TIOCMBIS,
            "port.dll: /dev/ttyS0: cannot set DTR: Input/output error\n", 1, {1, 1}},
        FailureCase{"ClearingDtrFails", "com1:9600,N,8,1", 0, TIOCMBIC,
            "port.dll: /dev/ttyS0: cannot clear DTR: Input/output error\n", 4, {0, 1}},
        FailureCase{"ReadingDsrFails", "com1:9600,N,8,1", 0, TIOCMGET,
            "port.dll: /dev/ttyS0: cannot read DSR: Input/output error\n", 3, {1, 1}},
        FailureCase{"InvalidModeText", "com1:9600,X,8,1", 0, 0,
            "port.dll: invalid mode text \"com1:9600,X,8,1\" (expected e.g. com1:9600,N,8,1)\n", 0, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
