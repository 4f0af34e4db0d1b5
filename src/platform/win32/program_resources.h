// The program's own resources and what is made of them once.
#pragma once

#include "sysutils.h"

#include <windows.h>

#include <optional>

// The RCDATA resource that a resource path (":/name") names.
std::optional<String> ProgramResource(const String& resource);
// The program's icon (":/MAINICON", an XPM), made once; none without it.
HICON ProgramIcon();
