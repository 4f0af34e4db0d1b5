/*
 * Tests decodeCycles on line changes recorded from the program's own cycles. A cycle comes back
 * only once the lines have rested kRestNs after its last change; bits are read where SCL rises; a
 * cycle runs from a START to the next START or a STOP; a partial byte and changes before any START
 * give nothing. RecordedBus ties the program, a raw bit sender and the lines to one recording,
 * whose changes and clock are what the decoder is given.
 */
#include "bus_decoder.h"

#include <gtest/gtest.h>

#include "recorded_cycles.h"

namespace {

using bench::decodeCycles;
using bench::kRestNs;

class DecodeCycleTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(DecodeCycleTest, GivesTheBytesAndAcknowledgesOnceTheLinesRest)
{
    RecordedBus recorded;
    GetParam().run(recorded.program);
    const auto& changes = recorded.recording.changes;
    // With the recording's clock as now, a cycle appears exactly when now reaches the last change
    // plus kRestNs: none at kRestNs - 1, one at kRestNs.
    EXPECT_TRUE(decodeCycles(changes, recorded.recording.now).empty()) << "the lines have not rested yet";
    EXPECT_TRUE(decodeCycles(changes, recorded.recording.now + kRestNs - 1).empty());

    const auto cycles = decodeCycles(changes, recorded.recording.now + kRestNs);
    ASSERT_EQ(cycles.size(), 1u);
    const auto& cycle = cycles[0];
    std::vector<std::pair<int, bool>> bytes;
    for (const auto& byte : cycle.bytes) bytes.emplace_back(byte.value, byte.ack);
    EXPECT_EQ(bytes, GetParam().bytes);
    // The program's cycles end by rest here, not by a STOP.
    EXPECT_FALSE(cycle.stop);
    // The START is the first change: SDA falls while SCL is high.
    EXPECT_EQ(cycle.firstChange, 1u);
    EXPECT_EQ(cycle.start, changes[1].timeNs);
    // endChange is one past the cycle's last change, here the size of the whole recording.
    EXPECT_EQ(cycle.endChange, changes.size());
    EXPECT_EQ(cycle.last, changes.back().timeNs);
}

INSTANTIATE_TEST_SUITE_P(ProgramCycles, DecodeCycleTest, ::testing::ValuesIn(programCycles()), caseName);

TEST(DecodeCycles, BitsAreSampledAtTheRisingClock)
{
    RecordedBus recorded;
    recorded.program.WriteCycle(0x70, 0xA5);
    const auto& changes = recorded.recording.changes;
    const auto cycles = decodeCycles(changes, recorded.recording.now + kRestNs);
    ASSERT_EQ(cycles.size(), 1u);
    // Every rise of SCL inside the cycle, in order, against the decoded bits.
    std::vector<bench::LineChange> rises;
    // Starting at 2 skips the change before the START and the START itself, so only rises inside
    // the cycle are counted.
    for (std::size_t i = 2; i < changes.size(); ++i) {
        if (changes[i].scl && !changes[i - 1].scl) rises.push_back(changes[i]);
    }
    ASSERT_EQ(rises.size(), 19u) << "two bytes of nine clocks, and the closing clock";
    for (std::size_t byte = 0; byte < 2; ++byte) {
        for (std::size_t bit = 0; bit < 9; ++bit) {
            const auto& decoded = cycles[0].bytes[byte].bits[bit];
            // Each byte has nine bits, the ninth being the acknowledge, each sampled at its own
            // rise.
            EXPECT_EQ(decoded.rise, rises[9 * byte + bit].timeNs) << byte << "/" << bit;
            EXPECT_EQ(decoded.level, rises[9 * byte + bit].sda) << byte << "/" << bit;
            EXPECT_GT(decoded.fall, decoded.rise) << byte << "/" << bit;
        }
    }
}

TEST(DecodeCycles, ACycleEndsAtTheNextStartOrAStopAndDropsAPartialByte)
{
    RecordedBus recorded;
    auto& program = recorded.program;
    auto& raw = recorded.raw;
    program.WriteCycle(0x40, 0x01);
    raw.start();
    // Five bits of 0x70 and then released lines: a byte cut short, which the next START ends.
    raw.sendBits(0x70, 5);
    raw.release(); // no STOP: the next START ends it
    program.ReadCycle(0x70);
    recorded.lines.dtr(0); // a bare START and STOP
    recorded.lines.dtr(1);
    program.WriteCycle(0x40, 0x02); // not yet whole: the lines have not rested

    // The last write cycle has not rested at the recording's clock, so four cycles come back, not
    // five.
    const auto cycles = decodeCycles(recorded.recording.changes, recorded.recording.now);
    ASSERT_EQ(cycles.size(), 4u);
    EXPECT_EQ(cycles[0].bytes.size(), 2u);
    EXPECT_TRUE(cycles[1].bytes.empty()) << "five bits are no byte";
    ASSERT_EQ(cycles[2].bytes.size(), 2u);
    // The read cycle's second byte, the data, decodes as 0xFF.
    EXPECT_EQ(cycles[2].bytes[1].value, 0xFF);
    EXPECT_TRUE(cycles[3].bytes.empty());
    EXPECT_TRUE(cycles[3].stop);
    EXPECT_FALSE(cycles[2].stop);
    // Each cycle's firstChange equals the previous cycle's endChange, so no change falls between
    // cycles.
    for (std::size_t i = 1; i < cycles.size(); ++i) {
        EXPECT_EQ(cycles[i].firstChange, cycles[i - 1].endChange) << "cycles follow each other without a gap";
    }
}

// The ring the bench reads from may begin anywhere, e.g. just before a clock
// rises while SDA is low: seen from idle lines, that would look like a START.
TEST(DecodeCycles, AWindowFromInsideACycleStartsFromTheLevelsOfItsFirstChange)
{
    RecordedBus recorded;
    recorded.program.WriteCycle(0x40, 0x00);
    const std::size_t second = recorded.recording.changes.size();
    recorded.program.WriteCycle(0x70, 0xA5);
    const auto& changes = recorded.recording.changes;
    std::size_t from = 2;
    while (from + 1 < second && !(!changes[from].scl && !changes[from].sda && changes[from + 1].scl)) ++from;
    ASSERT_LT(from + 1, second) << "no clock rises with SDA low in the first cycle";

    // Indices in the result count from the window's start, so the second cycle's firstChange is
    // second - from; the cut first cycle yields nothing.
    const auto cycles = decodeCycles(std::span(changes).subspan(from), recorded.recording.now + kRestNs);
    ASSERT_EQ(cycles.size(), 1u);
    ASSERT_EQ(cycles[0].bytes.size(), 2u);
    EXPECT_EQ(cycles[0].bytes[0].value, 0x70);
    EXPECT_EQ(cycles[0].firstChange, second - from);
}

TEST(DecodeCycles, ChangesBeforeTheFirstStartAndTooFewChangesGiveNothing)
{
    RecordedBus recorded;
    // Eight clocked bits with no START, then one more change on the other line: no cycle begins.
    recorded.raw.sendBits(0x40, 8); // clocks with no START
    recorded.lines.rts(1);
    const auto& changes = recorded.recording.changes;
    EXPECT_TRUE(decodeCycles(changes, recorded.recording.now + kRestNs).empty());
    EXPECT_TRUE(decodeCycles({}, 0).empty());
    // A single change is too few to decode, even with kRestNs passed.
    EXPECT_TRUE(decodeCycles(std::span(changes).first(1), kRestNs).empty());
}

} // namespace
