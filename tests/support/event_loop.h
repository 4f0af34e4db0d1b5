// Lets the message loop run until a condition holds.
#pragma once

#include <functional>

// Returns whether the condition came true before a generous bound ran out;
// the bound only keeps a broken program from hanging the test.
bool RunLoopUntil(const std::function<bool()>& condition, int boundMs = 20000);
