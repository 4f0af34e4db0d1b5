// The libraries of the system that the back end runs on, for the core's
// loading rule.
#pragma once

#include "library_system.h"

const i2cbus::LibrarySystem& PlatformLibrarySystem();
