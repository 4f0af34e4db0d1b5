/*
 * Parses the mode text OPENCOM gets into a LineMode. portName splits off everything before the
 * last colon, and parseModeText then needs exactly three commas after it and cuts the four fields
 * off in turn. Each field has its own checker, which returns nothing on any fault, and one missing
 * value refuses the whole text. knownSpeeds maps baud numbers both ways.
 */
#include "mode_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace serialdriver {

namespace {

// The table is ordered by rate, so back() gives the highest, and speedFor uses that as its upper
// bound.
constexpr auto knownSpeeds = std::to_array<std::pair<unsigned, speed_t>>({
    {50, B50},
    {75, B75},
    {110, B110},
    {134, B134},
    {150, B150},
    {200, B200},
    {300, B300},
    {600, B600},
    {1200, B1200},
    {1800, B1800},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
    {460800, B460800},
    {500000, B500000},
    {576000, B576000},
    {921600, B921600},
    {1000000, B1000000},
    {1152000, B1152000},
    {1500000, B1500000},
    {2000000, B2000000},
    {2500000, B2500000},
    {3000000, B3000000},
    {3500000, B3500000},
    {4000000, B4000000},
});

// The whole field must be the number: from_chars stops quietly at a non-digit.
std::optional<unsigned> parseNumber(std::string_view digits, unsigned low, unsigned high)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // For example, "96x" stops at the x, "99999999999" overflows and an empty field has no digits.
    // Each gives nothing, as does a value outside low to high.
    if (error != std::errc{} || end != digits.data() + digits.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<speed_t> speedFor(std::string_view digits)
{
    const auto baud = parseNumber(digits, 1, knownSpeeds.back().first);
    if (!baud) return std::nullopt;
    const auto known
        = std::find_if(knownSpeeds.begin(), knownSpeeds.end(), [&](const auto& known) { return known.first == *baud; });
    if (known == knownSpeeds.end()) return std::nullopt;
    return known->second;
}

std::optional<Parity> parityFor(std::string_view letter)
{
    if (letter.size() != 1) return std::nullopt;
    switch (std::toupper(static_cast<unsigned char>(letter.front()))) {
    case 'N':
        return Parity::None;
    case 'E':
        return Parity::Even;
    case 'O':
        return Parity::Odd;
    default:
        return std::nullopt;
    }
}

std::optional<unsigned> portFor(std::string_view name)
{
    // Any case of "com" is accepted, and at least one character must follow it. "COM3" gives 3,
    // while "com" and "com0" give nothing.
    constexpr std::string_view prefix = "com";
    if (name.size() <= prefix.size()
        || !std::equal(prefix.begin(), prefix.end(), name.begin(),
            [](char expected, char given) { return std::tolower(static_cast<unsigned char>(given)) == expected; }))
        return std::nullopt;
    return parseNumber(name.substr(prefix.size()), 1, 255);
}

// Cuts off the text up to the next separator; the last field has none.
std::string_view nextField(std::string_view& rest, char separator)
{
    const auto at = rest.find(separator);
    const auto field = rest.substr(0, at);
    // Without a separator, the whole rest is the field and rest becomes empty, so a further call
    // returns an empty field.
    rest = at == std::string_view::npos ? std::string_view{} : rest.substr(at + 1);
    return field;
}

} // namespace

std::optional<LineMode> parseModeText(std::string_view text)
{
    const auto name = portName(text);
    // Without a colon, portName returns the whole text, which is refused here. For
    // "com1:9600,N,8,1" the name is "com1" and three commas follow, so exactly four fields remain.
    if (name.size() == text.size() || std::count(text.begin() + static_cast<long>(name.size()), text.end(), ',') != 3)
        return std::nullopt;
    auto rest = text.substr(name.size() + 1);
    // A name starting with a slash is a device path and gets port 0. Any other name must be comN.
    const auto port = name.starts_with('/') ? std::optional<unsigned>(0) : portFor(name);
    const auto speed = speedFor(nextField(rest, ','));
    const auto parity = parityFor(nextField(rest, ','));
    const auto dataBits = parseNumber(nextField(rest, ','), 5, 8);
    const auto stopBits = parseNumber(rest, 1, 2);
    if (!port || !speed || !parity || !dataBits || !stopBits) return std::nullopt;
    return LineMode{*port, *speed, *parity, *dataBits, *stopBits};
}

std::string_view portName(std::string_view text)
{
    return text.substr(0, text.rfind(':'));
}

unsigned baudRate(speed_t speed)
{
    const auto known = std::find_if(
        knownSpeeds.begin(), knownSpeeds.end(), [&](const auto& known) { return known.second == speed; });
    return known == knownSpeeds.end() ? 0 : known->first;
}

} // namespace serialdriver
