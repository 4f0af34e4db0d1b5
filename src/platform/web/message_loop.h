// The worker's message loop: the operator's actions from the page and the
// timers' ticks, one at a time, each run to its end.
#pragma once

#include <functional>

class MessageLoopTimer {
public:
    explicit MessageLoopTimer(std::function<void()> tick);
    ~MessageLoopTimer();
    MessageLoopTimer(const MessageLoopTimer&) = delete;
    MessageLoopTimer& operator=(const MessageLoopTimer&) = delete;

    bool Active() const { return active_; }
    // Starting a running timer leaves its period as it is.
    void SetActive(bool active);
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

private:
    friend void ProcessNextMessage(double);
    std::function<void()> tick_;
    int interval_ = 0;
    bool active_ = false;
    double due_ = 0;
};

// Where the page's box answers go; a modal box installs its own while it
// waits. Returns the one it replaces.
using BoxAnswerHandler = std::function<bool(int box)>;
BoxAnswerHandler SetBoxAnswerHandler(BoxAnswerHandler handler);

// Runs the next message: an event from the page or a due tick, waiting for
// one at most `longestWaitMs`.
void ProcessNextMessage(double longestWaitMs = 1e9);
