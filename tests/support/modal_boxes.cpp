/*
 * Polls for an open modal box. A box not seen before is recorded and reported. Once holdMs have
 * passed since it opened, it is answered with OK.
 */
#include "modal_boxes.h"

ModalBoxes::ModalBoxes(int holdMs) : holdMs_(holdMs), poll_([this] { poll(); }) {}

void ModalBoxes::poll()
{
    const auto box = openBox();
    if (!box) {
        current_ = nullptr;
        return;
    }
    if (box->identity != current_) {
        current_ = box->identity;
        shown_.push_back(box->shown);
        if (onOpen) onOpen(shown_.back());
        openedAt_ = std::chrono::steady_clock::now();
    }
    if (std::chrono::steady_clock::now() - openedAt_ < std::chrono::milliseconds(holdMs_)) return;
    current_ = nullptr;
    if (onAnswer) onAnswer();
    answerOpenBox();
}
