#include "sysutils.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

String IntToStr(int32_t value)
{
    return std::to_string(value);
}

namespace {

// The whole text as one number of the base, nothing before or after it.
template <typename Integer>
std::optional<Integer> WholeNumber(std::string_view text, int base)
{
    Integer value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Hex digits must fit 32 bits, taken as signed; leading zeros are free.
std::optional<int32_t> ParseHex(std::string_view digits)
{
    const auto value = WholeNumber<uint32_t>(digits, 16);
    if (!value) return std::nullopt;
    return static_cast<int32_t>(*value);
}

// from_chars takes a minus but no plus, so a plus is taken off here; never both.
std::optional<int32_t> ParseDecimal(std::string_view text)
{
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    return WholeNumber<int32_t>(text, 10);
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
