// The operating system's sleep, for the bus's pause, without Qt: each
// platform's side (src/posix, src/win32) defines it.
#pragma once

#include <cstdint>

namespace i2cbus {

// Puts the calling thread to sleep; never returns early.
void sleepMilliseconds(uint32_t milliseconds);

} // namespace i2cbus
