// DSR readings that are no line levels: every reading goes into the bits
// text as its decimal text, any nonzero reading is a missing acknowledge, and
// a bits text longer than 8 characters brings the length message once.
#include "case_name.h"
#include "hardening_test.h"
#include "modal_boxes.h"
#include "wait_bound.h"

#include <climits>
#include <ostream>
#include <string>

#include <QTest>

namespace {

std::string times8(const std::string& text)
{
    std::string repeated;
    for (int i = 0; i < 8; ++i) repeated += text;
    return repeated;
}

struct OddReading {
    int32_t reading;
    std::string readDisplay;
    bool lengthMessage;
};

void PrintTo(const OddReading& oddReading, std::ostream* out)
{
    *out << "DSR reads " << oddReading.reading;
}

// Every character but "0" is a one bit, and bits beyond 32 fall off the top.
const OddReading kOddReadings[] = {
    {32, "3232323232323232 -> 65535", true},
    {-1, "-1-1-1-1-1-1-1-1 -> 65535", true},
    {INT_MIN, times8("-2147483648") + " -> -1", true},
    {INT_MAX, times8("2147483647") + " -> -1", true},
    {10, "1010101010101010 -> 43690", true},
    {100, "100100100100100100100100 -> 9586980", true},
    {7, "77777777 -> 255", false},
};

} // namespace

class OddReadings : public HardeningTest, public ::testing::WithParamInterface<OddReading> {};

TEST_P(OddReadings, ReadShowsEachReadingAndTheNumberAndAtMostOneMessage)
{
    ModalBoxes boxes;
    scriptDsr({}, GetParam().reading);
    click(form->ButtonRead);

    EXPECT_EQ(form->Edit1->Text(), GetParam().readDisplay);
    EXPECT_EQ(form->StatusBar1->Text(), kUnacknowledgedRead);
    EXPECT_EQ(countOf(busLog(), "DSR()"), 3 * 10 + 8) << "ten readings for each acknowledge that never comes";
    ASSERT_EQ(boxes.shown().size(), GetParam().lengthMessage ? 1u : 0u);
    if (GetParam().lengthMessage) {
        EXPECT_EQ(boxes.shown()[0].title, "Data is longer than 8 bits");
        EXPECT_EQ(boxes.shown()[0].text, "Error");
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, OddReadings, ::testing::ValuesIn(kOddReadings),
    [](const auto& info) { return "Dsr" + caseName(std::to_string(info.param.reading)); });

TEST_F(HARDENING_SUITE, ADsrThatNeverReadsZeroIsReadTenTimesPerAcknowledge)
{
    // The read command makes three acknowledges (write address, 255, read
    // address) before its eight bits; only the bits may tell them apart.
    std::vector<int32_t> readings(3 * 10, 9);
    for (int32_t bit = 1; bit <= 8; ++bit) readings.push_back(bit);
    scriptReadings(readings, 9);
    click(form->ButtonRead);

    EXPECT_EQ(form->Edit1->Text(), "12345678 -> 255");
    EXPECT_EQ(form->StatusBar1->Text(), kUnacknowledgedRead);
}

TEST_F(HARDENING_SUITE, PollingShowsTheLengthMessageOncePerReceivedByte)
{
    ModalBoxes boxes;
    scriptDsr({}, -1);
    const int ticks = runMode(form->CheckBoxRead, 3);

    int reads = 0;
    for (const auto& transfer : transfersOf()) reads += !transfer.bytes.empty() && (transfer.bytes[0] & 1);
    EXPECT_EQ(reads, ticks);
    EXPECT_EQ(static_cast<int>(boxes.shown().size()), reads);
    EXPECT_EQ(form->Edit1->Text(), "-1-1-1-1-1-1-1-1 -> 65535");
    expectNoOverlap();
}

// The box is held open for a while, so that the running light's timer ticks
// meanwhile; those ticks are dropped, and afterwards each tick runs one cycle.
TEST_F(HARDENING_SUITE, TicksDuringALengthMessageAreSkippedNotStoredUp)
{
    ModalBoxes boxes(50);
    int ticksAtOpen = 0;
    int cyclesAtOpen = 0;
    int ticksWhileOpen = 0;
    int cyclesWhileOpen = 0;
    boxes.onOpen = [&](const ShownBox&) {
        ticksAtOpen = Ticks();
        cyclesAtOpen = Probe("ProbeCyclesStarted");
    };
    boxes.onAnswer = [&] {
        ticksWhileOpen = Ticks() - ticksAtOpen;
        cyclesWhileOpen = Probe("ProbeCyclesStarted") - cyclesAtOpen;
    };
    click(form->CheckBoxCount);
    scriptDsr({}, 32);
    click(form->ButtonRead);
    ASSERT_EQ(boxes.shown().size(), 1u);

    const int ticksBefore = Ticks();
    const int cyclesBefore = Probe("ProbeCyclesStarted");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ticks() >= ticksBefore + 5; }, kWaitBoundMs));
    click(form->CheckBoxCount);

    EXPECT_GT(ticksWhileOpen, 0) << "the timer did not tick while the box was open; the test proves nothing";
    EXPECT_EQ(cyclesWhileOpen, 0);
    EXPECT_EQ(Probe("ProbeCyclesStarted") - cyclesBefore, Ticks() - ticksBefore) << "one cycle per tick, no burst";
    expectNoOverlap();
}
