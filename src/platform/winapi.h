// The few operating-system calls the program makes, with their usual names,
// implemented over POSIX and Qt.
#pragma once

#include <cstdint>

using HMODULE = void*;
using HWND = void*;
using FARPROC = void (*)();
using UINT = unsigned int;
using DWORD = uint32_t;
using BOOL = int;

constexpr UINT MB_OK = 0x00;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONMASK = 0xF0;
constexpr int IDOK = 1;

// A bare file name is looked up in the running executable's folder first, then
// by the system's search; never in the current working directory.
HMODULE LoadLibraryA(const char* fileName);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);

// A modal box with one OK button; waits until it is dismissed.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// Puts the calling thread to sleep; never returns early.
void Sleep(DWORD milliseconds);
