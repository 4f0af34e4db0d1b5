/*
 * Gives the core's loading rule the system libraries that i2cbus reports.
 */
#include "platform_library_system.h"

#include "system_libraries.h"

const i2cbus::LibrarySystem& PlatformLibrarySystem()
{
    return i2cbus::systemLibraries();
}
