// The program runs in a worker of its own; this is its one link to the page:
// what the page is told to show, what the operator did there, and the pause.
// What each message carries is web/page_protocol.json's.
#pragma once

#include "page_protocol.h"

#include <initializer_list>
#include <optional>
#include <string>

void PostToPage(const pageprotocol::Shape& shape, int id, const std::string& text, std::initializer_list<int> numbers);

// One change of what the page shows: an operation on the element `id` (or
// the box `id`), with a text and the numbers that the protocol names for it.
template <pageprotocol::ToPage operation, typename... Numbers>
void PostToPage(int id, const std::string& text = {}, Numbers... numbers)
{
    static_assert(
        sizeof...(Numbers) == pageprotocol::shapeOf(operation).numbers, "the numbers that page_protocol.json names");
    PostToPage(pageprotocol::shapeOf(operation), id, text, {static_cast<int>(numbers)...});
}

// The operator's next action as the page sends it ("click 3", "text 7 abc"),
// waiting at most `timeoutMs` for one; nothing when none came.
std::optional<std::string> TakePageEvent(double timeoutMs);

// Milliseconds on a clock that only goes forward.
double PageClock();

// Blocks the worker for at least that long; the page goes on.
void PauseMilliseconds(double milliseconds);

// The line driver that the operator chose on the page before the start.
std::string ChosenLineDriver();
