// What the window tests do through the platform's back end: act as the
// operator, run the loop, find the open message box, count a timer's ticks.
// Each back end has its own (qt/, win32/); the tests are the same.
#pragma once

#include "extctrls.h"
#include "forms.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Before the application object exists.
void prepareTestPlatform();

// Clicks the control as the operator would.
void clickControl(TControl* control);
// Selects the list's item as the operator would.
void selectItem(TComboBox* list, int index);

// Runs the loop until the condition holds, for at most boundMs; whether it held.
bool waitFor(const std::function<bool()>& condition, int boundMs);
void runLoopFor(int milliseconds);

struct ShownBox {
    std::string title;
    std::string text;
    bool stopIcon;
    // The box draws its text character for character: no markup, no
    // underlined letters.
    bool literal;
};

// The modal message box open now, told apart from others by its identity.
struct OpenBox {
    const void* identity;
    ShownBox shown;
};
std::optional<OpenBox> openBox();
// Clicks the open box's OK.
void answerOpenBox();

// Runs `poll` every millisecond of any loop, a box's own included, while it lives.
class LoopPoll {
public:
    explicit LoopPoll(std::function<void()> poll);
    ~LoopPoll();
    LoopPoll(const LoopPoll&) = delete;
    LoopPoll& operator=(const LoopPoll&) = delete;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

// Counts the ticks that reach the timer's handler while it lives.
class TickCounter {
public:
    explicit TickCounter(TTimer* timer);
    ~TickCounter();
    TickCounter(const TickCounter&) = delete;
    TickCounter& operator=(const TickCounter&) = delete;
    int count() const { return count_; }

private:
    struct Native;
    int count_ = 0;
    std::unique_ptr<Native> native_;
};

// The sizes of the icon that the window shows, width by height.
std::vector<std::pair<int, int>> windowIconSizes(TForm* form);
