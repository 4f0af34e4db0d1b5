// The program runs in a worker of its own; this is its one link to the page:
// what the page is told to show, what the operator did there, and the pause.
#pragma once

#include <optional>
#include <string>

// One change of what the page shows: an operation on the element `id`, with
// a text and up to four numbers whose meaning the operation gives.
void PostToPage(
    const char* operation, int id, const std::string& text = {}, int a = 0, int b = 0, int c = 0, int d = 0);

// The operator's next action as the page sends it ("click 3", "text 7 abc"),
// waiting at most `timeoutMs` for one; nothing when none came.
std::optional<std::string> TakePageEvent(double timeoutMs);

// Milliseconds on a clock that only goes forward.
double PageClock();

// Blocks the worker; the page goes on.
void PauseMilliseconds(double milliseconds);

// The line driver that the operator chose on the page before the start.
std::string ChosenLineDriver();
