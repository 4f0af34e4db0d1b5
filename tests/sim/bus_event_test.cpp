/*
 * Checks the log line formatEvent gives for each event kind: START and STOP alone, ADDRESS with
 * the address byte and W or R from its low bit, WRITE and READ with address and data, each of
 * these with ACK or NACK, and OUTPUTS with address and latch, all in two-digit uppercase hex.
 */
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "core/bus_event.h"
#include "sim_printers.h"

namespace {

using i2csim::BusEvent;
using Kind = BusEvent::Kind;

struct FormatCase {
    BusEvent event;
    const char* line;
};

// gtest shows the expected line for each case, which names the event shortly.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.line;
}

class EventFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(EventFormatTest, GivesTheLogLine)
{
    // The formatted line is read through data() and compared as a string.
    EXPECT_EQ(std::string(i2csim::formatEvent(GetParam().event).data()), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Events, EventFormatTest,
    ::testing::Values(FormatCase{{.kind = Kind::Start}, "START"}, FormatCase{{.kind = Kind::Stop}, "STOP"},
        FormatCase{{.kind = Kind::Address, .address = 0x40, .ack = true}, "ADDRESS 0x40 W ACK"},
        FormatCase{{.kind = Kind::Address, .address = 0x7F, .ack = false}, "ADDRESS 0x7F R NACK"},
        FormatCase{{.kind = Kind::Write, .address = 0x40, .data = 0x55, .ack = true}, "WRITE 0x40 0x55 ACK"},
        FormatCase{{.kind = Kind::Write, .address = 0x4E, .data = 0x00, .ack = false}, "WRITE 0x4E 0x00 NACK"},
        FormatCase{{.kind = Kind::Read, .address = 0x41, .data = 0xFF, .ack = false}, "READ 0x41 0xFF NACK"},
        FormatCase{{.kind = Kind::Read, .address = 0x71, .data = 0x0A, .ack = true}, "READ 0x71 0x0A ACK"},
        FormatCase{{.kind = Kind::Outputs, .address = 0x70, .data = 0xA5}, "OUTPUTS 0x70 0xA5"}),
    [](const auto& info) { return caseName(info.param.line); });

} // namespace
