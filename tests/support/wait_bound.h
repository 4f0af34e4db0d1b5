// How long a test lets the message loop run for a condition to come true.
// The bound only keeps a broken program from hanging the test; a slow
// driver or a loaded machine must never reach it.
#pragma once

inline constexpr int kWaitBoundMs = 20000;
