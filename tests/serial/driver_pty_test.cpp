// A pseudo-terminal stands in for the serial port where the kernel's own
// answer counts: the line mode it keeps, its refusal of modem ioctls, and
// its name in a sysfs tree that the test lays out.
#include "captured_stderr.h"
#include "driver_fixture.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

class PtyTest : public DriverTest {
protected:
    PtyTest()
    {
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        slavePath_ = ptsname(master_);
        // Held open by the test, so the settings can be read after the driver set them.
        slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        setenv("I2CBUS_COM1", slavePath_.c_str(), 1);
    }
    ~PtyTest() override
    {
        ::close(slave_);
        ::close(master_);
    }

    int master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    int slave_ = -1;
    std::string slavePath_;
};

// Starts cooked, with flow control and hang-up on close, at another speed and framing.
TEST_F(PtyTest, OpencomLeavesTheTerminalRawAt9600EightNOneWithoutFlowControl)
{
    termios earlier{};
    ASSERT_EQ(tcgetattr(slave_, &earlier), 0);
    earlier.c_lflag |= ICANON | ECHO | ISIG;
    earlier.c_oflag |= OPOST;
    earlier.c_iflag |= IXON | IXOFF | IXANY | ICRNL;
    earlier.c_cflag |= CRTSCTS | HUPCL | PARENB | CSTOPB;
    earlier.c_cflag &= ~(CLOCAL | CSIZE);
    earlier.c_cflag |= CS7;
    cfsetspeed(&earlier, B38400);
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &earlier), 0);

    EXPECT_EQ(driver.opencom("com1:9600,N,8,1"), 1);

    termios applied{};
    ASSERT_EQ(tcgetattr(slave_, &applied), 0);
    EXPECT_EQ(cfgetispeed(&applied), B9600);
    EXPECT_EQ(cfgetospeed(&applied), B9600);
    EXPECT_EQ(applied.c_cflag & (CSIZE | PARENB | CSTOPB), CS8);
    EXPECT_EQ(applied.c_cflag & (CLOCAL | CREAD), CLOCAL | CREAD);
    EXPECT_EQ(applied.c_cflag & (CRTSCTS | HUPCL), 0u);
    EXPECT_EQ(applied.c_iflag & (IXON | IXOFF | IXANY | ICRNL), 0u);
    EXPECT_EQ(applied.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(applied.c_oflag & OPOST, 0u);
}

TEST_F(PtyTest, RefusedModemIoctlIsReportedOnceAndDsrThenReadsHigh)
{
    ASSERT_EQ(driver.opencom("com1:9600,N,8,1"), 1);
    CapturedStderr captured;
    EXPECT_EQ(driver.dtr(1), 0);
    EXPECT_EQ(driver.rts(1), 0);
    EXPECT_EQ(driver.dsr(), 1);
    EXPECT_EQ(captured.text(), "port.dll: " + slavePath_ + ": cannot set DTR: Inappropriate ioctl for device\n");
}

// sysfs as the kernel lays it out for a USB serial adapter: the tty's device
// is the usb-serial port, below the interface, below the USB device.
struct AdapterCase {
    std::string name;
    std::string kernelDriver;
    std::optional<std::string> usbId; // vendor:product; none: not on USB
    std::string message; // after "port.dll: <device> "
};

void PrintTo(const AdapterCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class PtyAdapter : public PtyTest, public ::testing::WithParamInterface<AdapterCase> {
protected:
    PtyAdapter()
    {
        namespace fs = std::filesystem;
        const AdapterCase& param = GetParam();
        const fs::path usbDevice = root_.path() / "devices/pci0000:00/usb1/1-1";
        const fs::path port = param.usbId ? usbDevice / "1-1:1.0/ttyUSB0" : root_.path() / "devices/pnp0/00:01";
        const fs::path driver = root_.path() / "bus/usb-serial/drivers" / param.kernelDriver;
        fs::create_directories(port);
        fs::create_directories(driver);
        fs::create_directory_symlink(driver, port / "driver");
        if (param.usbId) {
            std::ofstream(usbDevice / "idVendor") << param.usbId->substr(0, 4) << "\n";
            std::ofstream(usbDevice / "idProduct") << param.usbId->substr(5) << "\n";
        }
        const fs::path tty = root_.path() / "class/tty" / fs::path(slavePath_).filename();
        fs::create_directories(tty);
        fs::create_directory_symlink(port, tty / "device");
        setenv(serialdriver::kSysfsRootVariable, root_.path().c_str(), 1);
    }

    struct Root {
        Root() : path_(std::filesystem::temp_directory_path() / ("sysfs-" + std::to_string(getpid())))
        {
            std::filesystem::remove_all(path_);
        }
        ~Root() { std::filesystem::remove_all(path_); }
        const std::filesystem::path& path() const { return path_; }
        std::filesystem::path path_;
    } root_;
};

TEST_P(PtyAdapter, OpencomNamesTheKernelDriverAndWarnsWhenDsrIsCached)
{
    CapturedStderr captured;
    EXPECT_EQ(driver.opencom("com1:9600,N,8,1"), 1);
    EXPECT_EQ(captured.text(), "port.dll: " + slavePath_ + " " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(Serial, PtyAdapter,
    ::testing::Values(AdapterCase{"Ch340", "ch341-uart", "1a86:7523",
                          "is on ch341-uart, USB 1a86:7523: " + std::string(serialdriver::kCachedDsrAdvice)},
        AdapterCase{"Pl2303", "pl2303", "067b:2303",
            "is on pl2303, USB 067b:2303: " + std::string(serialdriver::kCachedDsrAdvice)},
        AdapterCase{"Ft232r", "ftdi_sio", "0403:6001", "is on ftdi_sio, USB 0403:6001"},
        AdapterCase{"Cp2102", "cp210x", "10c4:ea60", "is on cp210x, USB 10c4:ea60"},
        AdapterCase{"NativePort", "serial", std::nullopt, "is on serial"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PtyTest, OpencomSaysNothingOfAnAdapterThatSysfsDoesNotKnow)
{
    CapturedStderr captured;
    EXPECT_EQ(driver.opencom("com1:9600,N,8,1"), 1);
    EXPECT_EQ(captured.text(), "");
}

} // namespace
