#include "library_loading.h"

#include "library_rule.h"
#include "posix_library_system.h"

HMODULE LoadLibraryA(const char* fileName)
{
    return i2cbus::loadLibrary(PosixLibrarySystem(), fileName);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    return i2cbus::libraryEntry(PosixLibrarySystem(), module, name);
}

BOOL FreeLibrary(HMODULE module)
{
    return i2cbus::freeLibrary(PosixLibrarySystem(), module);
}
