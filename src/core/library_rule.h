// Loading a line-driver library by the program's rule, on whichever platform.
#pragma once

#include "library_system.h"

namespace i2cbus {

// A bare file name is looked up in the running program's folder first, then
// in the absolute folders of the platform's search; never in the current
// working folder. A name with a folder is taken as it is. A failure is
// explained in one line on stderr and yields null.
LibraryHandle loadLibrary(const LibrarySystem& system, const char* fileName);
// Null for a null library or a name it does not export.
EntryAddress libraryEntry(const LibrarySystem& system, LibraryHandle library, const char* name);
// False for a null library.
bool freeLibrary(const LibrarySystem& system, LibraryHandle library);

} // namespace i2cbus
