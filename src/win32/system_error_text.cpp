/*
 * Turns a Windows error code into one line: the system's message with any trailing spaces, periods
 * and line breaks cut off, or the code in hexadecimal when no message comes back.
 */
#include "system_error_text.h"

#include <windows.h>

#include <cstdio>

namespace i2cbus {

std::string systemErrorText(unsigned long error)
{
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
            | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    // When FormatMessageA fails, buffer stays null and length is 0, so the text is empty and the
    // hexadecimal form below is used.
    std::string text(buffer ? buffer : "", length);
    LocalFree(buffer);
    // Trims only the tail, so a period inside the message stays.
    while (!text.empty() && (text.back() == ' ' || text.back() == '.' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    if (!text.empty()) return text;
    char code[32];
    // Eight hexadecimal digits, e.g. code 0x1234 with no message gives "error 0x00001234".
    std::snprintf(code, sizeof code, "error 0x%08lX", error);
    return code;
}

} // namespace i2cbus
