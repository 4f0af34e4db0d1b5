// The running light and polling: switching, the sequence, and what ticks do
// while a message box of a bus cycle or of an error is open.
#include "modal_boxes.h"
#include "wait_bound.h"
#include "window_driving.h"
#include "window_fixture.h"

namespace {

// What the two check boxes, the two buttons and the timer show, compared as a whole so that a test
// names a mode rather than five flags.
struct ModeState {
    bool shiftBit, readInput, writeEnabled, readEnabled, timer;
    bool operator==(const ModeState&) const = default;
};

const ModeState kIdle{false, false, true, true, false};
const ModeState kRunningLight{true, false, false, true, true};
const ModeState kPolling{false, true, true, false, true};

// Keeps the data byte of each two-byte transfer whose address byte is even, that is of each write;
// the read addresses, such as 0x41, have the low bit set.
std::vector<int> writtenData(const std::vector<Transfer>& transfers)
{
    std::vector<int> data;
    for (const auto& transfer : transfers) {
        if (transfer.bytes.size() == 2 && (transfer.bytes[0] & 1) == 0) data.push_back(transfer.bytes[1]);
    }
    return data;
}

} // namespace

class ModeTest : public WindowTest {
protected:
    ModeState State() const
    {
        return {form->CheckBoxCount->Checked(), form->CheckBoxRead->Checked(), form->ButtonWrite->Enabled(),
            form->ButtonRead->Enabled(), form->Timer1->Enabled()};
    }
    // Calls the tick handler directly, so these ticks need neither the message loop nor real time.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i) form->Timer1Timer(form->Timer1);
    }
};

// Each box toggles its own mode, and checking one while the other is on switches straight across,
// so at most one mode is active.
TEST_F(ModeTest, ClicksOnTheBoxesMoveBetweenIdleRunningLightAndPolling)
{
    EXPECT_EQ(State(), kIdle);
    const std::vector<std::pair<TCheckBox*, ModeState>> steps = {
        {form->CheckBoxCount, kRunningLight},
        {form->CheckBoxRead, kPolling},
        {form->CheckBoxCount, kRunningLight},
        {form->CheckBoxCount, kIdle},
        {form->CheckBoxRead, kPolling},
        {form->CheckBoxRead, kIdle},
    };
    for (const auto& [box, expected] : steps) {
        click(box);
        EXPECT_EQ(State(), expected) << "after clicking " << box->Text();
    }
}

// SetChecked with the state the box already has must not run the click handler; the write button,
// enabled by hand, shows whether it ran.
TEST_F(ModeTest, SettingABoxToItsOwnStateRunsNothing)
{
    click(form->CheckBoxCount);
    form->ButtonWrite->SetEnabled(true); // would be undone if the handler ran
    form->CheckBoxCount->SetChecked(true);
    EXPECT_TRUE(form->ButtonWrite->Enabled());
}

// Each tick writes the next bit, doubling from 1 to 128 and then starting over at 1; the last
// value written is left in Edit2.
TEST_F(ModeTest, RunningLightWalksOneBitAndStartsAgain)
{
    click(form->CheckBoxCount);
    Ticks(9);
    EXPECT_EQ(writtenData(transfersOf()), (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 128, 1}));
    EXPECT_EQ(form->Edit2->Text(), "1");
    EXPECT_EQ(countOf(busLog(), "OPENCOM(com2"), 1) << "the first tick opens the checked port";
    EXPECT_FALSE(form->Button1->Enabled());
}

// Five ticks write 1 to 16, and one tick after switching off and on writes 32. Switching on again
// later goes on with 64 and 128, after which ShiftValue is back at 0.
TEST_F(ModeTest, SwitchingOffKeepsThePlaceInTheSequence)
{
    click(form->CheckBoxCount);
    Ticks(5);
    click(form->CheckBoxCount);
    click(form->CheckBoxCount);
    Ticks(1);
    click(form->CheckBoxCount);
    EXPECT_EQ(writtenData(transfersOf()), (std::vector<int>{1, 2, 4, 8, 16, 32}));

    busLog().clear();
    click(form->CheckBoxCount);
    Ticks(2);
    EXPECT_EQ(writtenData(transfersOf()), (std::vector<int>{64, 128}));
    EXPECT_EQ(form->ShiftValue, 0) << "after 128 the next run begins with 1";
}

// The first tick writes to 0x40; selecting type item 1 in between sends the second tick to 0x70.
TEST_F(ModeTest, EachTickUsesTheAddressSelectedAtThatMoment)
{
    click(form->CheckBoxCount);
    Ticks(1);
    select(form->ComboBox1, 1);
    Ticks(1);
    const auto transfers = transfersOf();
    ASSERT_EQ(transfers.size(), 2u);
    EXPECT_EQ(transfers[0].bytes[0], 0x40);
    EXPECT_EQ(transfers[1].bytes[0], 0x70);
}

// A polling tick writes 255 to 0x40 and then reads from 0x41. Checking the light box while polling
// switches modes, and the next tick writes 1.
TEST_F(ModeTest, PollingReadsAfterWriting255AndSwitchingToTheLightWritesNext)
{
    click(form->CheckBoxRead);
    Ticks(1);
    auto transfers = transfersOf();
    ASSERT_EQ(transfers.size(), 2u);
    EXPECT_EQ(transfers[0].bytes, (std::vector<int>{0x40, 255}));
    EXPECT_EQ(transfers[1].bytes.front(), 0x41);

    click(form->CheckBoxCount);
    EXPECT_EQ(State(), kRunningLight);
    busLog().clear();
    Ticks(1);
    EXPECT_EQ(writtenData(transfersOf()), (std::vector<int>{1}));
}

// A manual read between ticks writes its 255, and the light goes on with 4 as if nothing had
// happened.
TEST_F(ModeTest, ReadDataBetweenTicksOfTheRunningLight)
{
    click(form->CheckBoxCount);
    Ticks(2);
    click(form->ButtonRead);
    Ticks(1);
    EXPECT_EQ(writtenData(transfersOf()), (std::vector<int>{1, 2, 255, 4}));
}

// Here the real timer runs through the event loop, and waitFor bounds how long the test waits for
// nine writes.
TEST_F(ModeTest, TheTimerDrivesTheModeThroughTheLoop)
{
    click(form->CheckBoxCount);
    ASSERT_TRUE(waitFor([] { return writtenData(decodeTransfers(busLog())).size() >= 9; }, kWaitBoundMs));
    click(form->CheckBoxCount);
    const auto written = writtenData(transfersOf());
    EXPECT_EQ(
        std::vector<int>(written.begin(), written.begin() + 9), (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 128, 1}));
}

// Boxes answered after a while, so that the timer gets to tick while they are
// open; besides, each box gets one tick delivered by hand as it opens, since
// Qt never re-enters the timer whose own tick opened the box. The log gets a
// mark when a box opens and when it is answered.
class TicksDuringBoxes : public ModeTest {
protected:
    void SetUp() override
    {
        ModeTest::SetUp();
        boxes = std::make_unique<ModalBoxes>(30);
        ticks = std::make_unique<TickCounter>(form->Timer1);
        boxes->onOpen = [this](const ShownBox&) {
            appendToBusLog("box opened");
            // The counter at opening lets onAnswer add how many timer ticks fell while the box was
            // open.
            ticksAtOpen = ticks->count();
            form->Timer1Timer(form->Timer1);
        };
        boxes->onAnswer = [this] {
            appendToBusLog("box answered");
            timerTicksDuringBoxes += ticks->count() - ticksAtOpen;
        };
    }

    // No line call between a box's opening and its answer, and boxes never nest.
    void expectNothingOnTheBusWhileABoxIsOpen()
    {
        // open tracks whether the last mark was an opening; any other log entry while it is set is
        // a line call made during a box.
        bool open = false;
        for (const auto& entry : busLog()) {
            if (entry == "box opened") {
                EXPECT_FALSE(open) << "a box opened inside another";
                open = true;
            } else if (entry == "box answered") {
                open = false;
            } else if (open) {
                ADD_FAILURE() << entry << " while a box was open";
                return;
            }
        }
    }

    std::unique_ptr<ModalBoxes> boxes;
    std::unique_ptr<TickCounter> ticks;
    int ticksAtOpen = 0;
    int timerTicksDuringBoxes = 0;
};

// Every DSR reading is 32, outside 0 to 9, so the read raises the length message while the light
// is running. The read display then shows eight 32s and 65535.
TEST_F(TicksDuringBoxes, RunningLightWaitsWhileAReadCycleShowsTheLengthMessage)
{
    click(form->CheckBoxCount);
    ASSERT_TRUE(waitFor([] { return writtenData(decodeTransfers(busLog())).size() >= 2; }, kWaitBoundMs));
    scriptDsr({}, 32);
    click(form->ButtonRead);
    click(form->CheckBoxCount);

    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].title, "Data is longer than 8 bits");
    EXPECT_GT(timerTicksDuringBoxes, 0) << "the timer did not tick while the box was open; the test proves nothing";
    expectNothingOnTheBusWhileABoxIsOpen();
    EXPECT_EQ(form->Edit1->Text(), "3232323232323232 -> 65535");
}

// Each polling read raises the length message, and each box must have its own opening mark in the
// log, so no tick during a box began a cycle.
TEST_F(TicksDuringBoxes, PollingWaitsWhileItsOwnReadCycleShowsTheLengthMessage)
{
    scriptDsr({}, 32);
    click(form->CheckBoxRead);
    ASSERT_TRUE(waitFor([this] { return boxes->shown().size() >= 3; }, kWaitBoundMs));
    click(form->CheckBoxRead);

    expectNothingOnTheBusWhileABoxIsOpen();
    EXPECT_EQ(countOf(busLog(), "box opened"), static_cast<int>(boxes->shown().size()));
}

// A failing driver shows a stop-icon box with its error text, and polling stays on after two
// boxes.
TEST_F(TicksDuringBoxes, AnErrorOfATickIsReportedOnceAndTheModeGoesOn)
{
    failDsr(true);
    click(form->CheckBoxRead);
    ASSERT_TRUE(waitFor([this] { return boxes->shown().size() >= 2; }, kWaitBoundMs));
    EXPECT_EQ(State(), kPolling);
    click(form->CheckBoxRead);

    expectNothingOnTheBusWhileABoxIsOpen();
    EXPECT_EQ(boxes->shown()[0].text, "line driver fault.");
    EXPECT_TRUE(boxes->shown()[0].stopIcon);
}

// Close stops the timer. After 50 ms of the loop and one more tick by hand, the line calls are
// unchanged.
TEST_F(ModeTest, ClosingStopsTheTimerBeforeTheDriverIsReleased)
{
    click(form->CheckBoxCount);
    Ticks(1);
    form->Close();
    const auto calls = lineCalls(busLog());
    EXPECT_FALSE(form->Timer1->Enabled());
    runLoopFor(50);
    Ticks(1);
    EXPECT_EQ(lineCalls(busLog()), calls) << "no line call reaches a released driver";
}
