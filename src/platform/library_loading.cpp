#include "library_loading.h"

#include "library_rule.h"
#include "platform_library_system.h"

HMODULE LoadLibraryA(const char* fileName)
{
    return i2cbus::loadLibrary(PlatformLibrarySystem(), fileName);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    return i2cbus::libraryEntry(PlatformLibrarySystem(), module, name);
}

BOOL FreeLibrary(HMODULE module)
{
    return i2cbus::freeLibrary(PlatformLibrarySystem(), module);
}
