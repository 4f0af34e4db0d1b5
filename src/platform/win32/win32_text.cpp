/*
 * Converts between UTF-8 Strings and UTF-16 wide strings, and reads a window's text through them.
 */
#include "win32_text.h"

std::wstring Wide(const String& text)
{
    // A zero length is an error to the conversion call, so empty maps to empty.
    if (text.empty()) return {};
    // The first call measures the result; the second fills the buffer sized from it.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

String Narrow(const std::wstring& text)
{
    if (text.empty()) return {};
    const int length
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    String narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length, nullptr, nullptr);
    return narrow;
}

String WindowText(HWND window)
{
    // One more slot for the terminator GetWindowTextW writes; the resize keeps only the characters
    // it copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}
