// Answers every modal message box that opens while it lives, the way an
// operator would click OK, and remembers what each one said.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

struct ShownBox {
    std::string title;
    std::string text;
    bool stopIcon;
    // The box draws its text character for character: its label shows the
    // same pixels as with every markup interpretation turned off.
    bool literal;
};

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
    QTimer poll_;
    QElapsedTimer openFor_;
    void* current_ = nullptr;
    std::vector<ShownBox> shown_;
};
