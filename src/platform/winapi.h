// The few operating-system calls the program makes, with their usual names:
// on Windows the system's own, elsewhere stand-ins over POSIX, Qt or the page.
#pragma once

#ifdef _WIN32
#include <windows.h>
// The application object's MessageBox is the form library's, not the
// system's macro for MessageBoxA.
#undef MessageBox
#else
#include <cstdint>

#include "library_loading.h"

using HWND = void*;
using UINT = unsigned int;
using DWORD = uint32_t;

constexpr UINT MB_OK = 0x00;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONMASK = 0xF0;
constexpr int IDOK = 1;

// A modal box with one OK button; waits until it is dismissed.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// Puts the calling thread to sleep; never returns early.
void Sleep(DWORD milliseconds);
#endif
