/*
 * Gives the core's loading rule the POSIX library system of i2cbus.
 */
#include "platform_library_system.h"

#include "posix_library_system.h"

const i2cbus::LibrarySystem& PlatformLibrarySystem()
{
    return i2cbus::posixLibrarySystem();
}
