/*
 * Tests parseModeText on mode texts of the form port:speed,parity,data,stop, checking the LineMode
 * it gives for good texts and nullopt for each way a text can be wrong, and tests portName, which
 * splits the port part off such a text. The PrintTo below lets gtest show a mismatching LineMode
 * field by field, with parity as its underlying integer.
 */
#include "case_name.h"
#include "mode_text.h"

#include <gtest/gtest.h>
#include <ostream>

namespace serialdriver {

// Defined in serialdriver, the namespace of LineMode, so gtest finds it by argument-dependent
// lookup.
void PrintTo(const LineMode& mode, std::ostream* out)
{
    *out << "com" << mode.port << " speed " << mode.speed << " parity " << static_cast<int>(mode.parity) << ' '
         << mode.dataBits << " data " << mode.stopBits << " stop";
}

} // namespace serialdriver

using namespace serialdriver;

namespace {

// An empty expected means the text must be refused.
struct ModeCase {
    const char* text;
    std::optional<LineMode> expected;
};

// The quotes make empty texts and trailing spaces visible in a failure message.
std::ostream& operator<<(std::ostream& out, const ModeCase& c)
{
    return out << '"' << c.text << '"';
}

class ModeTextTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTextTest, ParsesOrRejects)
{
    // Comparing the optionals checks both outcomes at once: a refusal matches only nullopt, and an
    // accepted text must match every field.
    EXPECT_EQ(parseModeText(GetParam().text), GetParam().expected);
}

const LineMode com1{1, B9600, Parity::None, 8, 1};
const LineMode com2{2, B9600, Parity::None, 8, 1};

// The speed must be one of the termios rates (50 and 4000000 pass, 9601 and 0 fail), and signs,
// spaces and extra characters are refused. Digits that overflow are refused rather than wrapped,
// while leading zeros are harmless, so 00000000000000000000008 still means 8 data bits. A port
// that starts with a slash is taken as a device path and gives port 0, colons inside it included;
// ttyUSB0 without the slash is refused.
INSTANTIATE_TEST_SUITE_P(Texts, ModeTextTest,
    ::testing::Values(
        // the two texts the program sends
        ModeCase{"com1:9600,N,8,1", com1}, ModeCase{"com2:9600,N,8,1", com2},
        // case of port name and parity
        ModeCase{"COM2:9600,n,8,1", com2}, ModeCase{"Com1:9600,N,8,1", com1},
        // other ports, rates and framings
        ModeCase{"com12:115200,E,7,2", LineMode{12, B115200, Parity::Even, 7, 2}},
        ModeCase{"com3:300,o,5,1", LineMode{3, B300, Parity::Odd, 5, 1}},
        ModeCase{"com255:4000000,N,6,2", LineMode{255, B4000000, Parity::None, 6, 2}},
        ModeCase{"com1:50,N,8,1", LineMode{1, B50, Parity::None, 8, 1}},
        // missing parts
        ModeCase{"", std::nullopt}, ModeCase{"com1", std::nullopt}, ModeCase{"com1:", std::nullopt},
        ModeCase{"com1:9600", std::nullopt}, ModeCase{"com1:9600,N,8", std::nullopt},
        ModeCase{"com1:9600,,8,1", std::nullopt}, ModeCase{"com1:9600,N,8,", std::nullopt},
        ModeCase{":9600,N,8,1", std::nullopt}, ModeCase{"com:9600,N,8,1", std::nullopt},
        // extra or wrong separators
        ModeCase{"com1:9600,N,8,1,", std::nullopt}, ModeCase{"com1:9600,N,8,1x", std::nullopt},
        ModeCase{"com1,9600,N,8,1", std::nullopt}, ModeCase{"com1:9600;N;8;1", std::nullopt},
        ModeCase{"com1: 9600,N,8,1", std::nullopt}, ModeCase{"com1:9600,N,8,1 ", std::nullopt},
        // values out of range
        ModeCase{"com0:9600,N,8,1", std::nullopt}, ModeCase{"com256:9600,N,8,1", std::nullopt},
        ModeCase{"com1:9601,N,8,1", std::nullopt}, ModeCase{"com1:0,N,8,1", std::nullopt},
        ModeCase{"com1:-9600,N,8,1", std::nullopt}, ModeCase{"com1:+9600,N,8,1", std::nullopt},
        ModeCase{"com1:9600,M,8,1", std::nullopt}, ModeCase{"com1:9600,NN,8,1", std::nullopt},
        ModeCase{"com1:9600,N,4,1", std::nullopt}, ModeCase{"com1:9600,N,9,1", std::nullopt},
        ModeCase{"com1:9600,N,8,0", std::nullopt}, ModeCase{"com1:9600,N,8,3", std::nullopt},
        ModeCase{"com1:9600,N,8,1.5", std::nullopt},
        // overlong numbers must not wrap around into a valid value
        ModeCase{"com4294967297:9600,N,8,1", std::nullopt}, ModeCase{"com1:18446744073709561216,N,8,1", std::nullopt},
        ModeCase{"com1:9600,N,00000000000000000000008,1", LineMode{1, B9600, Parity::None, 8, 1}},
        // a device path in place of the port name, as i2cbus --port gives it
        ModeCase{"/dev/ttyUSB0:9600,N,8,1", LineMode{0, B9600, Parity::None, 8, 1}},
        ModeCase{"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0:115200,e,7,2",
            LineMode{0, B115200, Parity::Even, 7, 2}},
        ModeCase{"ttyUSB0:9600,N,8,1", std::nullopt}, ModeCase{"/dev/ttyUSB0:9600,N,8", std::nullopt},
        ModeCase{"/dev/ttyUSB0", std::nullopt},
        // not a serial port at all
        ModeCase{"lpt1:9600,N,8,1", std::nullopt}, ModeCase{"coma:9600,N,8,1", std::nullopt},
        ModeCase{"garbage", std::nullopt}),
    [](const auto& info) { return caseName(info.param.text); });

// Splitting at the last colon keeps colons inside a by-path device name in the port, since the
// settings after it never contain one.
TEST(PortName, IsAllBeforeTheLastColon)
{
    EXPECT_EQ(portName("com1:9600,N,8,1"), "com1");
    EXPECT_EQ(portName("/dev/ttyUSB0:9600,N,8,1"), "/dev/ttyUSB0");
    EXPECT_EQ(portName("/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0:115200,e,7,2"),
        "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0");
}

} // namespace
