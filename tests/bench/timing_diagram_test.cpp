/*
 * Checks bench::layOutCycle, which turns one decoded cycle of a recorded bus into a TimingDiagram
 * of SCL and SDA steps, row labels and a summary. Each test drives a fresh RecordedBus through the
 * program engine or the raw master, decodes its changes with decodeCycles and lays out the one
 * cycle found. Positions are fractions of the width: labels lie strictly between 0 and 1, and
 * steps begin at 0.
 */
#include "timing_diagram.h"

#include <gtest/gtest.h>

#include "recorded_cycles.h"

namespace {

using bench::TimingDiagram;
using Row = TimingDiagram::Row;

// Runs one program call on a fresh bus and decodes with an end time kRestNs past the recording's
// clock. With no cycle it returns an empty diagram, after the count expectation has already
// failed; when decoded is given, it receives the cycle for its times.
TimingDiagram layOut(const std::function<void(ProgramEngine&)>& run, bench::DecodedCycle* decoded = nullptr)
{
    RecordedBus recorded;
    run(recorded.program);
    const auto& changes = recorded.recording.changes;
    const auto cycles = bench::decodeCycles(changes, recorded.recording.now + bench::kRestNs);
    EXPECT_EQ(cycles.size(), 1u);
    if (cycles.empty()) return {};
    if (decoded) *decoded = cycles.back();
    return bench::layOutCycle(changes, cycles.back());
}

std::string rowText(const TimingDiagram& diagram, Row row)
{
    std::string text;
    for (const auto& label : diagram.labels) {
        if (label.row == row) text += label.text;
    }
    return text;
}

// Each line starts high at x 0, then every step flips the level, never moves left and stays left
// of the right edge.
void expectSteps(const std::vector<TimingDiagram::Step>& steps, const char* line)
{
    ASSERT_FALSE(steps.empty()) << line;
    EXPECT_EQ(steps.front().x, 0) << line;
    EXPECT_TRUE(steps.front().level) << line << " is idle before the START";
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_NE(steps[i].level, steps[i - 1].level) << line << " step " << i;
        EXPECT_GE(steps[i].x, steps[i - 1].x) << line << " step " << i;
        EXPECT_LT(steps[i].x, 1) << line << " step " << i;
    }
}

class LayOutCycleTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(LayOutCycleTest, MarksStartBytesBitsAndAcknowledges)
{
    const TimingDiagram diagram = layOut(GetParam().run);
    EXPECT_EQ(diagram.summary, GetParam().summary);
    std::string bits;
    for (const auto& [value, ack] : GetParam().bytes) {
        // Each byte, acknowledged or not, adds its eight bits most significant first, so 0x40
        // gives 01000000; no acknowledge bit appears in the row.
        for (int bit = 7; bit >= 0; --bit) bits += ((value >> bit) & 1) ? "1" : "0";
    }
    EXPECT_EQ(rowText(diagram, Row::Bits), bits);
    for (const auto& label : diagram.labels) {
        EXPECT_EQ(label.warning, label.text == "NACK") << label.text;
        EXPECT_LE(label.x0, label.x1) << label.text;
        EXPECT_GT(label.x0, 0) << label.text;
        EXPECT_LT(label.x1, 1) << label.text;
    }
    expectSteps(diagram.scl, "SCL");
    expectSteps(diagram.sda, "SDA");
}

INSTANTIATE_TEST_SUITE_P(ProgramCycles, LayOutCycleTest, ::testing::ValuesIn(programCycles()), caseName);

TEST(LayOutCycle, TimeMapsLinearlyOntoTheWidth)
{
    bench::DecodedCycle cycle;
    const TimingDiagram diagram = layOut([](ProgramEngine& program) { program.WriteCycle(0x40, 0x81); }, &cycle);
    EXPECT_EQ(diagram.durationNs, cycle.last - cycle.start);
    // The START is SDA's first step; the closing clock is SCL's last.
    ASSERT_GE(diagram.sda.size(), 2u);
    const double startX = diagram.sda[1].x;
    const double lastX = diagram.scl.back().x;
    // Equal margins centre the cycle, with the START between 1% and 5% of the width from the left.
    EXPECT_NEAR(startX, 1 - lastX, 1e-9) << "equal margins";
    EXPECT_GT(startX, 0.01);
    EXPECT_LT(startX, 0.05);
    // A bit's mark lies where its clock is high, in proportion to its time.
    const auto& bit = cycle.bytes[1].bits[0];
    // Width per nanosecond between the START and the last clock; the 0x81 label must begin where
    // the data byte's first bit rises.
    const auto scale = (lastX - startX) / static_cast<double>(cycle.last - cycle.start);
    const auto& mark = *std::find_if(diagram.labels.begin(), diagram.labels.end(),
        [&](const auto& l) { return l.row == Row::Bytes && l.text == "0x81"; });
    EXPECT_NEAR(mark.x0, startX + scale * static_cast<double>(bit.rise - cycle.start), 1e-9);
}

TEST(LayOutCycle, AStopIsMarkedAtTheEnd)
{
    RecordedBus recorded;
    recorded.raw.start();
    recorded.program.SendByte(0x70);
    recorded.raw.stop();
    const auto& changes = recorded.recording.changes;
    // Decoded up to the recording's own clock, with no kRestNs added; the raw STOP still closes
    // the one cycle.
    const auto cycles = bench::decodeCycles(changes, recorded.recording.now);
    ASSERT_EQ(cycles.size(), 1u);
    const TimingDiagram diagram = bench::layOutCycle(changes, cycles[0]);
    EXPECT_EQ(diagram.summary, "S 0x70 W ACK P");
    // The last label begins at SDA's last step.
    EXPECT_EQ(diagram.labels.back().x0, diagram.sda.back().x);
}

} // namespace
