// Loading a line-driver library, with the Windows calls' names, by the core's
// rule on this platform's loader.
#pragma once

#include "library_system.h"

using HMODULE = i2cbus::LibraryHandle;
using FARPROC = i2cbus::EntryAddress;
using BOOL = int;

// The rule of i2cbus::loadLibrary: beside the executable first, never the
// working folder; a failure is explained in one line on stderr.
HMODULE LoadLibraryA(const char* fileName);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
