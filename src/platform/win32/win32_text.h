// The platform's UTF-8 text to Windows' UTF-16 and back.
#pragma once

#include "sysutils.h"

#include <windows.h>

#include <string>

std::wstring Wide(const String& text);
String Narrow(const std::wstring& text);
// What a window shows as its text (a control's caption or contents).
String WindowText(HWND window);
