// The page's program cannot load libraries: its line drivers are built in,
// each registered by name, and port.dll is the one that the operator chose
// on the page. They are found by the core's loading rule like files in the
// program's folder.
#pragma once

#include "library_system.h"

#include <map>
#include <string>

using LibraryExports = std::map<std::string, i2cbus::EntryAddress>;

void RegisterBuiltInLibrary(const std::string& name, LibraryExports exports);
