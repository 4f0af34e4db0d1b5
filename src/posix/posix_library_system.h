// Libraries on a POSIX system: the dynamic loader's search and dlopen.
#pragma once

#include "library_system.h"

namespace i2cbus {

const i2cbus::LibrarySystem& posixLibrarySystem();

} // namespace i2cbus
