#include "integer_text.h"

#include <algorithm>
#include <charconv>

namespace i2cbus {

namespace {

// The whole text as one number of the base, nothing before or after it.
template <typename Integer>
std::optional<Integer> wholeNumber(std::string_view text, int base)
{
    Integer value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Hex digits must fit 32 bits, taken as signed; leading zeros are free.
std::optional<int32_t> parseHex(std::string_view digits)
{
    const auto value = wholeNumber<uint32_t>(digits, 16);
    if (!value) return std::nullopt;
    return static_cast<int32_t>(*value);
}

// from_chars takes a minus but no plus, so a plus is taken off here; never both.
std::optional<int32_t> parseDecimal(std::string_view text)
{
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    return wholeNumber<int32_t>(text, 10);
}

} // namespace

std::optional<int32_t> parseInteger(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) return parseHex(text.substr(prefix.size()));
    }
    return parseDecimal(text);
}

} // namespace i2cbus
