// Where the process's libraries come from: beside the program, then
// System32; never the current folder or PATH.
#pragma once

#include <windows.h>

namespace i2cbus {

// A bare name's search; also the default of every later LoadLibrary.
constexpr DWORD kBareNameSearch = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;

// Makes that search the process's default, for a line driver's own imports too.
inline void restrictLibrarySearch()
{
    SetDefaultDllDirectories(kBareNameSearch);
}

} // namespace i2cbus
