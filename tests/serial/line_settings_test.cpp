/*
 * Checks that lineSettings puts the speed of a LineMode into both the input and output speed of a
 * termios and turns its parity, data bits and stop bits into the matching CSIZE, PARENB, PARODD
 * and CSTOPB bits, for four speed and framing combinations.
 */
#include "line_settings.h"

#include <cstring>
#include <gtest/gtest.h>
#include <ostream>

using namespace serialdriver;

namespace {

struct FramingCase {
    const char* name;
    LineMode mode;
    tcflag_t framing; // the expected CSIZE, parity and stop bits
};

// gtest prints each parameter through this, so a failing case shows its short name instead of a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const FramingCase& c)
{
    return out << c.name;
}

class LineSettingsTest : public ::testing::TestWithParam<FramingCase> {};

// Every flag set to begin with, so a bit the settings fail to clear shows.
TEST_P(LineSettingsTest, AppliesSpeedAndFramingOverAnyEarlierSettings)
{
    termios earlier;
    std::memset(&earlier, 0xff, sizeof earlier);
    const termios applied = lineSettings(earlier, GetParam().mode);
    EXPECT_EQ(cfgetispeed(&applied), GetParam().mode.speed);
    EXPECT_EQ(cfgetospeed(&applied), GetParam().mode.speed);
    // CMSPAR is in the mask though no case expects it, so a mark or space parity bit left over
    // from the all-ones start also fails.
    EXPECT_EQ(applied.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), GetParam().framing);
}

// The mode fields run port, speed, parity, data bits, stop bits, and each case's name becomes its
// test name.
INSTANTIATE_TEST_SUITE_P(Framings, LineSettingsTest,
    ::testing::Values(FramingCase{"9600_8N1", {1, B9600, Parity::None, 8, 1}, CS8},
        FramingCase{"115200_7E2", {1, B115200, Parity::Even, 7, 2}, CS7 | PARENB | CSTOPB},
        FramingCase{"300_5O1", {1, B300, Parity::Odd, 5, 1}, CS5 | PARENB | PARODD},
        FramingCase{"1200_6N2", {1, B1200, Parity::None, 6, 2}, CS6 | CSTOPB}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
