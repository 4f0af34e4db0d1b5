// The libraries of the system the program runs on, for the loading rule:
// each platform's side (src/posix, src/win32) defines it.
#pragma once

#include "library_system.h"

namespace i2cbus {

const LibrarySystem& systemLibraries();

} // namespace i2cbus
