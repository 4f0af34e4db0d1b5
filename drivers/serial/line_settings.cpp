/*
 * Turns a parsed LineMode into termios settings, built on top of the port's current ones.
 */
#include "line_settings.h"

#include <array>

namespace serialdriver {

namespace {

constexpr std::array<tcflag_t, 4> characterSizes{CS5, CS6, CS7, CS8};

tcflag_t parityFlags(Parity parity)
{
    switch (parity) {
    case Parity::Even:
        return PARENB;
    case Parity::Odd:
        return PARENB | PARODD;
    case Parity::None:
        break;
    }
    return 0;
}

} // namespace

termios lineSettings(termios current, const LineMode& mode)
{
    cfmakeraw(&current);
    cfsetispeed(&current, mode.speed);
    cfsetospeed(&current, mode.speed);
    current.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Clearing these bits first keeps the port's earlier framing from mixing with the new one.
    current.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | HUPCL);
    // dataBits must be 5 to 8, as parseModeText ensures. For example, 8 picks characterSizes[3],
    // which is CS8.
    current.c_cflag |= characterSizes[mode.dataBits - 5] | parityFlags(mode.parity) | (mode.stopBits == 2 ? CSTOPB : 0)
        | CLOCAL | CREAD;
    return current;
}

} // namespace serialdriver
