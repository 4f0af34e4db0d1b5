#include "message_loop.h"

#include "page_element.h"
#include "page_link.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<TLoopTimer*>& Timers()
{
    static std::vector<TLoopTimer*> timers;
    return timers;
}

TBoxAnswer& BoxAnswer()
{
    static TBoxAnswer handler;
    return handler;
}

bool DeliverBoxAnswer(const std::string& event)
{
    if (!event.starts_with("box ") || !BoxAnswer()) return false;
    return BoxAnswer()(std::stoi(event.substr(4)));
}

} // namespace

TLoopTimer::TLoopTimer(std::function<void()> tick) : tick_(std::move(tick))
{
    Timers().push_back(this);
}

TLoopTimer::~TLoopTimer()
{
    std::erase(Timers(), this);
}

void TLoopTimer::SetActive(bool active)
{
    if (active == active_) return;
    active_ = active;
    if (active_) due_ = PageClock() + interval_;
}

void TLoopTimer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    if (active_) due_ = PageClock() + interval_;
}

TBoxAnswer SetBoxAnswerHandler(TBoxAnswer handler)
{
    return std::exchange(BoxAnswer(), std::move(handler));
}

// Ticks are not stored up: the next one is due a period after the last one
// began, so after a long handler one follows at once, and only one.
void ProcessNextMessage(double longestWaitMs)
{
    TLoopTimer* next = nullptr;
    for (auto* timer : Timers()) {
        if (timer->active_ && (!next || timer->due_ < next->due_)) next = timer;
    }
    const double wait = next ? std::max(0.0, next->due_ - PageClock()) : longestWaitMs;
    if (auto event = TakePageEvent(std::min(wait, longestWaitMs))) {
        if (!DeliverBoxAnswer(*event) && !TPageElement::Deliver(*event)) PostToPage("unknown", 0, *event);
        return;
    }
    if (next && next->active_ && PageClock() >= next->due_) {
        next->due_ = PageClock() + next->interval_;
        next->tick_();
    }
}
