// Text, the platform's error type and the integer/text conversions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The platform's 8-bit text; UTF-8 on this side.
using String = std::string;

// The platform's error: every failure that a handler may let escape.
class Exception : public std::runtime_error {
public:
    explicit Exception(const String& message) : std::runtime_error(message), message_(message) {}
    String Message() const { return message_; }

private:
    // what() ends at the first NUL, and a rejected text may hold one.
    String message_;
};

// Raised when a text is not a valid integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

String IntToStr(int32_t value);

// By the rule of i2cbus::parseInteger; throws EConvertError
// "'<text>' ist kein gültiger Integerwert" for a text it refuses.
int32_t StrToInt(const String& text);
