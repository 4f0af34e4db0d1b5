// Libraries on a POSIX system: the dynamic loader's search and dlopen.
#pragma once

#include "library_system.h"

const i2cbus::LibrarySystem& PosixLibrarySystem();
