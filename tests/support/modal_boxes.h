// Answers every modal message box that opens while it lives, the way an
// operator would click OK, and remembers what each one said.
#pragma once

#include "window_driving.h"

#include <chrono>
#include <functional>
#include <vector>

class ModalBoxes {
public:
    // holdMs: how long each box stays open before it is answered, so that
    // the loop of the box gets to deliver timer ticks meanwhile.
    explicit ModalBoxes(int holdMs = 0);

    const std::vector<ShownBox>& shown() const { return shown_; }
    // Called when a box is seen to open and when it is answered.
    std::function<void(const ShownBox&)> onOpen;
    std::function<void()> onAnswer;

private:
    void poll();

    int holdMs_;
    const void* current_ = nullptr;
    std::chrono::steady_clock::time_point openedAt_;
    std::vector<ShownBox> shown_;
    LoopPoll poll_; // last: it calls poll() from its first millisecond
};
