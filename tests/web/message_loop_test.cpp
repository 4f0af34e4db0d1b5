// The worker's message loop and its timers on a clock of the test's own: the
// page's link is replaced here, so the loop waits by moving the clock on.
#include "message_loop.h"
#include "page_element.h"
#include "page_event.h"
#include "page_link.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// The test's clock in milliseconds. SetUp starts it at 1000, and it moves when TakePageEvent waits
// with nothing queued, when a handler moves it, or when a test sets it.
double now = 0;
// Events the page would send, handed out one per TakePageEvent call in queue order.
std::deque<std::string> pageEvents;
// Every message the loop posts back to the page, as shape name, a blank and text.
std::vector<std::string> posted;
// Every event passed on to a page element, as kind name, id and text.
std::vector<std::string> delivered;

} // namespace

void PostToPage(const pageprotocol::Shape& shape, int, const std::string& text, std::initializer_list<int>)
{
    posted.push_back(std::string(shape.name) + " " + text);
}

// With nothing queued it returns at once and moves the clock on by the whole wait, so a wait costs
// no real time and ends exactly on the deadline the loop asked for.
std::optional<std::string> TakePageEvent(double timeoutMs)
{
    if (pageEvents.empty()) {
        now += timeoutMs;
        return std::nullopt;
    }
    auto event = pageEvents.front();
    pageEvents.pop_front();
    return event;
}

double PageClock()
{
    return now;
}

// Always accepts, so the tests see every event the loop passes on to an element.
bool PageElement::Deliver(const PageEvent& event)
{
    delivered.push_back(
        std::string(pageprotocol::shapeOf(event.kind).name) + " " + std::to_string(event.id) + " " + event.text);
    return true;
}

namespace {

class MessageLoopTest : public testing::Test {
protected:
    void SetUp() override
    {
        now = 1000;
        pageEvents.clear();
        posted.clear();
        delivered.clear();
    }

    // Runs the loop until the clock reaches `end`; each message waits at most `step`.
    static void runUntil(double end, double step = 1e9)
    {
        while (now < end) ProcessNextMessage(std::min(step, end - now));
    }
};

// Interval 10 started at 1000 gives ticks at 1010, 1020, 1030 and 1040; the next, at 1050, lies
// past the end at 1045.
TEST_F(MessageLoopTest, TicksOncePerIntervalFromItsStart)
{
    std::vector<double> ticks;
    MessageLoopTimer timer([&] { ticks.push_back(now); });
    timer.SetInterval(10);
    timer.SetActive(true);
    runUntil(1045);
    EXPECT_EQ(ticks, (std::vector<double>{1010, 1020, 1030, 1040}));
}

// The first handler, at 1010, moves the clock to 1045, past the ticks due at 1020, 1030 and 1040.
// They fold into one tick at 1045, and the following ticks are timed from there: 1055 and 1065.
TEST_F(MessageLoopTest, TicksAreNotStoredUpAfterALongHandler)
{
    std::vector<double> ticks;
    MessageLoopTimer timer([&] {
        ticks.push_back(now);
        if (ticks.size() == 1) now += 35;
    });
    timer.SetInterval(10);
    timer.SetActive(true);
    runUntil(1070);
    // One tick at once after the long one, then the period again from there.
    EXPECT_EQ(ticks, (std::vector<double>{1010, 1045, 1055, 1065}));
}

// Activating again at 1005 keeps the tick at 1010. Setting interval 20 at 1012 restarts the period
// from 1012, so the next tick is at 1032, and 1052 is past 1040.
TEST_F(MessageLoopTest, StartingARunningTimerKeepsItsPeriodAndANewIntervalRestartsIt)
{
    std::vector<double> ticks;
    MessageLoopTimer timer([&] { ticks.push_back(now); });
    timer.SetInterval(10);
    timer.SetActive(true);
    runUntil(1005);
    timer.SetActive(true);
    runUntil(1012);
    timer.SetInterval(20);
    runUntil(1040);
    EXPECT_EQ(ticks, (std::vector<double>{1010, 1032}));
}

// fast ticks at 1010 and 1020, and slow at 1015; both timers' next ticks at 1030 lie past 1029.
// stopped is never activated.
TEST_F(MessageLoopTest, AStoppedTimerNeverTicksAndTheEarlierOfTwoComesFirst)
{
    std::vector<std::string> ticks;
    MessageLoopTimer stopped([&] { ticks.push_back("stopped"); });
    MessageLoopTimer slow([&] { ticks.push_back("slow"); });
    MessageLoopTimer fast([&] { ticks.push_back("fast"); });
    stopped.SetInterval(1);
    slow.SetInterval(15);
    fast.SetInterval(10);
    slow.SetActive(true);
    fast.SetActive(true);
    runUntil(1029);
    EXPECT_EQ(ticks, (std::vector<std::string>{"fast", "slow", "fast"}));
    EXPECT_FALSE(stopped.Active());
}

// At 1020 the tick is overdue, yet the queued click is delivered by the first call; the second
// call runs the tick.
TEST_F(MessageLoopTest, AnEventComesBeforeADueTick)
{
    std::vector<std::string> order;
    MessageLoopTimer timer([&] { order.push_back("tick"); });
    timer.SetInterval(10);
    timer.SetActive(true);
    now = 1020;
    pageEvents = {"click 3"};
    ProcessNextMessage();
    ProcessNextMessage();
    EXPECT_EQ(delivered, (std::vector<std::string>{"click 3 "}));
    EXPECT_EQ(order, (std::vector<std::string>{"tick"}));
}

// SetBoxAnswerHandler returns the handler it replaces, which is put back at the end. Meanwhile the
// click and the close are dropped, the text and the select are delivered, and box 2 goes to the
// handler. After the restore, a click is delivered again.
TEST_F(MessageLoopTest, WhileABoxIsOpenClicksAndClosesAreDroppedAndTextsTaken)
{
    std::vector<int> answers;
    const auto outer = SetBoxAnswerHandler([&](int box) {
        answers.push_back(box);
        return true;
    });
    pageEvents = {"click 3", "close 1", "text 7 typed before", "select 9 1", "box 2"};
    for (int i = 0; i < 5; ++i) ProcessNextMessage(0);
    SetBoxAnswerHandler(outer);
    EXPECT_EQ(delivered, (std::vector<std::string>{"text 7 typed before", "select 9 "}));
    EXPECT_EQ(answers, (std::vector<int>{2}));
    pageEvents = {"click 3"};
    ProcessNextMessage(0);
    EXPECT_EQ(delivered.back(), "click 3 ");
}

// A missing id, a non-numeric id or value, an extra argument, an unknown kind and the empty line
// are each answered with a "rejected" post that carries the line as received, and none reaches an
// element.
TEST_F(MessageLoopTest, AnEventTheProtocolDoesNotNameIsRefusedToThePage)
{
    const std::vector<std::string> refused{
        "check 4 1", "click", "click x", "click 3 4", "select 9", "select 9 x", "unknown 1 2", ""};
    for (const auto& event : refused) pageEvents.push_back(event);
    for (std::size_t i = 0; i < refused.size(); ++i) ProcessNextMessage(0);
    std::vector<std::string> expected;
    for (const auto& event : refused) expected.push_back("rejected " + event);
    EXPECT_EQ(posted, expected);
    EXPECT_TRUE(delivered.empty());
}

// Everything after "text 7 " is kept as it is: an empty rest, leading and doubled blanks, and line
// breaks.
TEST_F(MessageLoopTest, AnEventsTextIsTheRestOfItsLineBlanksAndBreaksIncluded)
{
    pageEvents = {"text 7 ", "text 7  two  blanks", "text 7 a\nb"};
    for (int i = 0; i < 3; ++i) ProcessNextMessage(0);
    EXPECT_EQ(delivered, (std::vector<std::string>{"text 7 ", "text 7  two  blanks", "text 7 a\nb"}));
}

} // namespace
