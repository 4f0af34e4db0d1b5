#include "sysutils.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

String IntToStr(int32_t value)
{
    return std::to_string(value);
}

namespace {

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Hex digits must fit 32 bits; leading zeros are free, so stop on overflow only.
std::optional<int32_t> ParseHex(std::string_view digits)
{
    if (digits.empty()) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        auto digit = HexDigit(c);
        if (!digit || value > 0x0FFFFFFFu) return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(*digit);
    }
    return static_cast<int32_t>(value);
}

std::optional<int32_t> ParseDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

std::optional<int32_t> Parse(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) return ParseHex(text.substr(prefix.size()));
    }
    return ParseDecimal(text);
}

} // namespace

int32_t StrToInt(const String& text)
{
    if (auto value = Parse(text)) return *value;
    throw EConvertError("'" + text + "' ist kein gültiger Integerwert");
}
