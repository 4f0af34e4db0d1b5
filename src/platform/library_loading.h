// Loading a line-driver library, with the Windows calls' names; no Qt, so a
// command-line tool can load its driver by the same rule.
#pragma once

using HMODULE = void*;
using FARPROC = void (*)();
using BOOL = int;

// A bare file name is looked up in the running executable's folder first,
// then in the absolute folders of the system's search; never in the current
// working folder. A failure is explained in one line on stderr.
HMODULE LoadLibraryA(const char* fileName);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
