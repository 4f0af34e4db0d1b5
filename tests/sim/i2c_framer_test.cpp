/*
 * Drives an I2cFramer one line change at a time and checks the events it reports for a whole
 * frame, for clocks with no START before them, and for a START that cuts into a frame. FramerLines
 * holds the last level of each line, so a call that moves one line still hands the framer both
 * levels. It keeps only events whose kind is not None, so each test compares just the events that
 * carry something.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/i2c_framer.h"

namespace {

using i2csim::FrameEvent;
using Kind = FrameEvent::Kind;

// Moves one line at a time, as the bus does, and keeps the events that mean something.
class FramerLines {
public:
    void scl(bool level) { observe(level, sda_); }
    void sda(bool level) { observe(scl_, level); }
    // SDA moves while SCL is low and then SCL pulses, so the level counts as a data bit and not as
    // a START or STOP; the tests lower SCL before their first call.
    void clockBit(bool bit)
    {
        sda(bit);
        scl(true);
        scl(false);
    }
    // Most significant bit first, then a ninth clock with SDA low when ackLow is true; 0xA5 goes
    // out as 1,0,1,0,0,1,0,1.
    void clockByte(int byte, bool ackLow)
    {
        for (int i = 7; i >= 0; --i) clockBit((byte >> i) & 1);
        clockBit(!ackLow);
    }

    std::vector<FrameEvent> events;

private:
    void observe(bool scl, bool sda)
    {
        // Stored before the framer is asked, so the next single-line call pairs with these levels.
        scl_ = scl;
        sda_ = sda;
        const FrameEvent event = framer_.observe(scl, sda);
        if (event.kind != Kind::None) events.push_back(event);
    }

    i2csim::I2cFramer framer_;
    // Both lines start high, as on an idle bus.
    bool scl_ = true;
    bool sda_ = true;
};

TEST(I2cFramer, OneFrameGivesItsEventsInOrder)
{
    FramerLines lines;
    lines.sda(false);
    lines.scl(false);
    lines.clockByte(0xA5, true);
    // Each rising edge samples a bit and the falling edge after it ends that bit, reported as the
    // next bit's DataBitEnd; the eighth falling edge gives ByteEnd instead.
    std::vector<FrameEvent> expected{{.kind = Kind::Start}, {.kind = Kind::DataBitSampled, .bit = 0}};
    for (std::uint8_t bit = 1; bit < 8; ++bit) {
        expected.push_back({.kind = Kind::DataBitEnd, .bit = bit});
        expected.push_back({.kind = Kind::DataBitSampled, .bit = bit});
    }
    expected.push_back({.kind = Kind::ByteEnd, .byte = 0xA5});
    expected.push_back({.kind = Kind::AckSampled, .byte = 0xA5, .ack = true});
    expected.push_back({.kind = Kind::AckEnd});
    EXPECT_EQ(lines.events, expected);
}

TEST(I2cFramer, ClocksOutsideATransferCarryNothing)
{
    FramerLines lines;
    lines.scl(false);
    lines.clockByte(0x40, true);
    EXPECT_TRUE(lines.events.empty());

    lines.sda(true);
    lines.scl(true);
    lines.sda(false); // START
    lines.scl(false);
    // SCL rises with SDA low, so one bit is sampled; SDA then rising under high SCL is the STOP,
    // after which the byte carries nothing.
    lines.sda(false);
    lines.scl(true);
    lines.sda(true); // STOP
    lines.scl(false);
    lines.clockByte(0x40, true);
    EXPECT_EQ(lines.events,
        (std::vector<FrameEvent>{
            {.kind = Kind::Start}, {.kind = Kind::DataBitSampled, .bit = 0}, {.kind = Kind::Stop}}));
}

TEST(I2cFramer, StartInsideAFrameBeginsAFreshOne)
{
    FramerLines lines;
    lines.sda(false);
    lines.scl(false);
    lines.clockBit(true);
    lines.clockBit(true);
    lines.sda(true);
    lines.scl(true);
    lines.sda(false); // START after three clocks
    lines.scl(false);
    lines.clockByte(0x0F, false);
    // The byte after the START reads 0x0F, so the three clocks before it were not counted in; SDA
    // high on the ninth clock leaves ack false.
    ASSERT_GE(lines.events.size(), 3u);
    EXPECT_EQ(lines.events[lines.events.size() - 3], (FrameEvent{.kind = Kind::ByteEnd, .byte = 0x0F}));
    EXPECT_EQ(lines.events[lines.events.size() - 2], (FrameEvent{.kind = Kind::AckSampled, .byte = 0x0F}));
}

} // namespace
