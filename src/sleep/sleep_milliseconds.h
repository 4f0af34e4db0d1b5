// The one pause of the program and its companions, without Qt.
#pragma once

#include <cstdint>

// Puts the calling thread to sleep; never returns early.
void SleepMilliseconds(uint32_t milliseconds);
