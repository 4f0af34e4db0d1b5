// Feeds arbitrary texts to the value-text conversion and compares every
// outcome with a reference written from the rules the operator reads:
// leading blanks only; decimal with an optional sign, leading zeros never
// octal, within the signed 32-bit range; or hexadecimal after "$", "x", "X",
// "0x" or "0X", no sign, at most 8 significant digits, taken as signed 32-bit;
// nothing after the digits. Anything else is rejected with its fixed message.
#include "sysutils.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

int digitValue(char c, int base)
{
    int value = 99;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// The digits' value, or nothing when a character is no digit of the base or
// more than maxSignificant digits remain once the leading zeros are gone.
std::optional<uint64_t> digitsValue(std::string_view digits, int base, size_t maxSignificant)
{
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (digitValue(c, base) < 0) return std::nullopt;
    }
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > maxSignificant) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) value = value * base + digitValue(c, base);
    return value;
}

std::optional<int32_t> hexadecimal(std::string_view digits)
{
    const auto value = digitsValue(digits, 16, 8);
    if (!value) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(*value));
}

std::optional<int32_t> decimal(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // Eleven significant digits cannot be in range; fewer fit in 64 bits.
    const auto magnitude = digitsValue(text, 10, 10);
    if (!magnitude) return std::nullopt;
    const int64_t value = negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> reference(std::string_view text)
{
    while (text.starts_with(' ')) text.remove_prefix(1);
    for (std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
        if (text.starts_with(prefix)) return hexadecimal(text.substr(prefix.size()));
    }
    return decimal(text);
}

[[noreturn]] void disagree(const std::string& text, const std::string& what)
{
    std::fprintf(stderr, "StrToInt(\"%s\"): %s\n", text.c_str(), what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto expected = reference(text);
    try {
        const int32_t value = StrToInt(text);
        if (!expected) disagree(text, "accepted as " + std::to_string(value) + ", the rules reject it");
        if (value != *expected)
            disagree(text, "gave " + std::to_string(value) + ", the rules give " + std::to_string(*expected));
    } catch (const EConvertError& error) {
        if (expected) disagree(text, "rejected, the rules give " + std::to_string(*expected));
        if (error.Message() != "'" + text + "' ist kein gültiger Integerwert")
            disagree(text, "rejected with the message \"" + error.Message() + "\"");
    }
    return 0;
}
