// The operating system's sleep, for the bus's pause, without Qt.
#pragma once

#include <cstdint>

// Puts the calling thread to sleep; never returns early.
void SleepMilliseconds(uint32_t milliseconds);
