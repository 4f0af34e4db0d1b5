/*
 * Maps the Windows library calls onto the core's loading rule: each one hands the POSIX library
 * system to the matching i2cbus function.
 */
#include "library_loading.h"

#include "library_rule.h"
#include "posix_library_system.h"

HMODULE LoadLibraryA(const char* fileName)
{
    return i2cbus::loadLibrary(i2cbus::posixLibrarySystem(), fileName);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    return i2cbus::libraryEntry(i2cbus::posixLibrarySystem(), module, name);
}

BOOL FreeLibrary(HMODULE module)
{
    return i2cbus::freeLibrary(i2cbus::posixLibrarySystem(), module);
}
