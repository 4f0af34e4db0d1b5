// The page's program cannot load libraries: its line drivers are built in and
// registered by name, and "port.dll" is the one that the operator chose on
// the page.
#pragma once

#include "library_loading.h"

#include <map>
#include <string>

using TLibraryExports = std::map<std::string, FARPROC>;

void RegisterBuiltInLibrary(const std::string& name, TLibraryExports exports);
