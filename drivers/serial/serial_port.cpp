/*
 * Opens and drives the Linux serial port behind port.dll's exports. open parses the mode text,
 * opens the device without blocking, takes it exclusively and applies lineSettings; only then does
 * it read the settle time and name the adapter. setLine and dsr use modem-line ioctls, telling
 * settle_ of each change and waiting before each read. Every failure goes through fail, which
 * closes the port.
 */
#include "serial_port.h"

#include "adapter_info.h"
#include "device_path.h"
#include "failure_message.h"
#include "line_settings.h"
#include "mode_text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace serialdriver {

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::open(std::string_view modeText)
{
    // Closing first means a failed open leaves no port open, not even the old one.
    close();
    const auto mode = parseModeText(modeText);
    if (!mode) {
        std::string line = "port.dll: invalid mode text \"";
        line.append(modeText).append("\" (expected e.g. com1:9600,N,8,1)\n");
        std::fputs(line.c_str(), stderr);
        return false;
    }
    // The dereference holds because devicePathOf gives nothing only where parseModeText failed,
    // and that was checked above.
    device_ = *devicePathOf(modeText);
    // O_NONBLOCK keeps open from waiting for carrier; no data is ever read or
    // written, so it can stay set.
    fd_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return fail("cannot open", errno);
    if (::ioctl(fd_, TIOCEXCL) != 0) return fail("cannot take it exclusively", errno);
    termios current{};
    if (::tcgetattr(fd_, &current) != 0) return fail("cannot read its line mode", errno);
    const termios wanted = lineSettings(current, *mode);
    if (::tcsetattr(fd_, TCSANOW, &wanted) != 0) return fail("cannot set its line mode", errno);
    settle_ = settleTimeFromEnvironment("port.dll");
    nameAdapter();
    return true;
}

// One ioctl that touches only this line.
bool SerialPort::setLine(ModemLine line, bool high)
{
    if (fd_ < 0) return false;
    int bit = line == ModemLine::Dtr ? TIOCM_DTR : TIOCM_RTS;
    if (::ioctl(fd_, high ? TIOCMBIS : TIOCMBIC, &bit) != 0) {
        // errno is copied first, because building the message string could change it before fail
        // reads it.
        const int error = errno;
        return fail(std::string(high ? "cannot set " : "cannot clear ").append(lineName(line)), error);
    }
    settle_.lineChanged();
    return true;
}

int SerialPort::dsr()
{
    if (fd_ < 0) return 1;
    settle_.beforeReading();
    int status = 0;
    if (::ioctl(fd_, TIOCMGET, &status) != 0) {
        fail("cannot read DSR", errno);
        return 1;
    }
    return (status & TIOCM_DSR) ? 1 : 0;
}

// Only where sysfs knows the driver: a line about nothing would be noise.
void SerialPort::nameAdapter() const
{
    const AdapterInfo adapter = adapterInfo(device_);
    if (adapter.kernelDriver.empty()) return;
    std::string line = "port.dll: " + device_ + " is on " + adapterText(adapter);
    if (adapter.dsrSource == DsrSource::Cached) line += std::string(": ") + kCachedDsrAdvice;
    std::fputs((line + "\n").c_str(), stderr);
}

void SerialPort::close()
{
    // Setting fd_ to -1 marks the port closed, so later calls see no port and a second close does
    // nothing.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool SerialPort::fail(std::string_view action, int error)
{
    close();
    std::fputs(failureMessage(device_, action, error).c_str(), stderr);
    return false;
}

} // namespace serialdriver
