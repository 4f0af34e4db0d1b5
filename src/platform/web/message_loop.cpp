#include "message_loop.h"

#include "page_element.h"
#include "page_event.h"
#include "page_link.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<MessageLoopTimer*>& Timers()
{
    static std::vector<MessageLoopTimer*> timers;
    return timers;
}

BoxAnswerHandler& BoxAnswer()
{
    static BoxAnswerHandler handler;
    return handler;
}

// While a box is open, what acts on the window beneath it is dropped, as
// the desktop's modal box swallows it; what the page already shows (a text
// typed, an item picked before the box came) is still taken.
void Deliver(const PageEvent& event)
{
    if (event.kind == pageprotocol::FromPage::Box) {
        if (BoxAnswer()) BoxAnswer()(event.id);
        return;
    }
    // Only wakes the loop: the bench is shown when it next waits.
    if (event.kind == pageprotocol::FromPage::Looked) return;
    if (BoxAnswer() && pageprotocol::shapeOf(event.kind).acts) return;
    PageElement::Deliver(event);
}

} // namespace

MessageLoopTimer::MessageLoopTimer(std::function<void()> tick) : tick_(std::move(tick))
{
    Timers().push_back(this);
}

MessageLoopTimer::~MessageLoopTimer()
{
    std::erase(Timers(), this);
}

void MessageLoopTimer::SetActive(bool active)
{
    if (active == active_) return;
    active_ = active;
    if (active_) due_ = PageClock() + interval_;
}

void MessageLoopTimer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    if (active_) due_ = PageClock() + interval_;
}

BoxAnswerHandler SetBoxAnswerHandler(BoxAnswerHandler handler)
{
    return std::exchange(BoxAnswer(), std::move(handler));
}

// Ticks are not stored up: the next one is due a period after the last one
// began, so after a long handler one follows at once, and only one.
void ProcessNextMessage(double longestWaitMs)
{
    MessageLoopTimer* next = nullptr;
    for (auto* timer : Timers()) {
        if (timer->active_ && (!next || timer->due_ < next->due_)) next = timer;
    }
    const double wait = next ? std::max(0.0, next->due_ - PageClock()) : longestWaitMs;
    if (auto line = TakePageEvent(std::min(wait, longestWaitMs))) {
        if (auto event = ReadPageEvent(*line))
            Deliver(*event);
        else
            PostToPage<pageprotocol::ToPage::Rejected>(0, *line);
        return;
    }
    if (next && next->active_ && PageClock() >= next->due_) {
        next->due_ = PageClock() + next->interval_;
        next->tick_();
    }
}
