// A pseudo-terminal stands in for the serial port where the kernel's own
// answer counts: the line mode it keeps, and its refusal of modem ioctls.
#include "captured_stderr.h"
#include "driver_fixture.h"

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

} // namespace
