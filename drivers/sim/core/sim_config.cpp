/*
 * Builds the simulator's device list and pin inputs from two variable texts. The default is one
 * device of each expander type at its base address. A variable replaces the default only when its
 * whole text parses; otherwise a problem line is added and the default stays. Input levels then go
 * to the listed devices by address. Every value in a message passes through quoted, which masks
 * control characters and cuts long text.
 */
#include "core/sim_config.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "expander_addresses.h"

#include "sim_variables.h"

namespace i2csim {
namespace {

struct InputSetting {
    std::uint8_t address;
    std::uint8_t levels;
};

std::string_view trim(std::string_view text)
{
    // Only spaces and tabs count as blanks.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The values are echoed in one-line messages; control characters would break them.
std::string printable(std::string_view text)
{
    std::string out(text);
    std::replace_if(
        out.begin(), out.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }, '?');
    return out;
}

// A long value is cut, so that its message stays a line one can read.
std::string quoted(std::string_view text)
{
    constexpr std::size_t kShown = 60;
    if (text.size() <= kShown) return '"' + printable(text) + '"';
    // A 100-character value shows its first 60 characters, then "... (100 characters)".
    return '"' + printable(text.substr(0, kShown)) + "\"... (" + std::to_string(text.size()) + " characters)";
}

std::string hexByte(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof(text), "0x%02X", value);
    return text;
}

// "even, 0x40 to 0x4E or 0x70 to 0x7E"
std::string expanderAddressRule()
{
    std::string rule = "even";
    const char* separator = ", ";
    // One range for each expander type, joined by "or" after the first.
    for (const auto& type : i2cbus::kExpanderTypes) {
        rule += separator + hexByte(type.base) + " to " + hexByte(type.last());
        separator = " or ";
    }
    return rule;
}

// Decimal, or hexadecimal after 0x; no sign.
std::optional<unsigned> parseNumber(std::string_view text)
{
    int base = 10;
    // from_chars does not take the "0x" itself, so it is removed first; "0x" alone stays decimal
    // and fails on the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    // An empty text, a sign, trailing characters or a value too large for unsigned are all
    // refused.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Returns the problem, empty when the text is an expander address byte.
std::string parseAddress(std::string_view text, std::uint8_t& address)
{
    const auto value = parseNumber(text);
    if (!value) return quoted(text) + " is not a number";
    // A number outside the expander address bytes is refused, and the message spells out the rule.
    if (!i2cbus::isExpanderAddress(*value)) {
        return quoted(text) + " is not an expander address byte (" + expanderAddressRule() + ")";
    }
    address = static_cast<std::uint8_t>(*value);
    return {};
}

// Calls take(entry) for each comma-separated entry; an all-blank text has none.
template <typename Take>
std::string forEachEntry(std::string_view text, Take take)
{
    // A blank text gives an empty list, not a problem, so blank devices replace the default with
    // no devices at all.
    if (trim(text).empty()) return {};
    for (;;) {
        const auto comma = text.find(',');
        const auto entry = trim(text.substr(0, comma));
        // A doubled comma or a trailing comma leaves an empty entry, and the whole text is
        // refused.
        if (entry.empty()) return "an entry is empty";
        if (auto problem = take(entry); !problem.empty()) return problem;
        if (comma == std::string_view::npos) return {};
        text.remove_prefix(comma + 1);
    }
}

// The member pointer lets one check serve both the device list and the input list.
template <typename T>
bool listsAddress(const std::vector<T>& list, std::uint8_t address, std::uint8_t T::*field)
{
    return std::any_of(list.begin(), list.end(), [&](const T& item) { return item.*field == address; });
}

std::string parseDevices(std::string_view text, std::vector<DeviceSetup>& devices)
{
    return forEachEntry(text, [&](std::string_view entry) -> std::string {
        std::uint8_t address = 0;
        if (auto problem = parseAddress(entry, address); !problem.empty()) return problem;
        // Duplicates are found by value after parsing, so "64" and "0x40" count as the same
        // address.
        if (listsAddress(devices, address, &DeviceSetup::address)) return quoted(entry) + " is listed twice";
        devices.push_back({.address = address});
        return {};
    });
}

std::string parseInputs(std::string_view text, std::vector<InputSetting>& inputs)
{
    return forEachEntry(text, [&](std::string_view entry) -> std::string {
        const auto colon = entry.find(':');
        // The first colon splits the address from the levels.
        if (colon == std::string_view::npos) return quoted(entry) + " is not ADDRESS:LEVELS";
        std::uint8_t address = 0;
        if (auto problem = parseAddress(trim(entry.substr(0, colon)), address); !problem.empty()) {
            return problem;
        }
        const auto levelsText = trim(entry.substr(colon + 1));
        const auto levels = parseNumber(levelsText);
        // Levels take the same number forms as addresses but must fit a byte: "0x40:256" is
        // refused.
        if (!levels || *levels > 0xFF) return quoted(levelsText) + " is not a pin level byte (0 to 255)";
        if (listsAddress(inputs, address, &InputSetting::address)) return quoted(entry) + " names an address twice";
        inputs.push_back({.address = address, .levels = static_cast<std::uint8_t>(*levels)});
        return {};
    });
}

// Keeps `value` when the variable is unset or wrong, and says so when wrong.
template <typename T, typename Parse>
void takeVariable(const char* name, const char* text, Parse parse, const char* fallback, std::vector<T>& value,
    std::vector<std::string>& problems)
{
    // An unset variable keeps the default silently; a set but empty one is parsed, and gives an
    // empty list.
    if (!text) return;
    std::vector<T> parsed;
    // Parsing goes into a fresh list, so an entry that fails partway leaves value untouched.
    const auto problem = parse(text, parsed);
    if (problem.empty()) {
        value = std::move(parsed);
        return;
    }
    problems.push_back(
        "i2csim: ignoring " + std::string(name) + "=" + quoted(text) + ": " + problem + "; using " + fallback);
}

} // namespace

SimConfig configFromValues(const char* devices, const char* inputs)
{
    SimConfig config;
    // One device of each type, at its base address.
    std::string fallback;
    for (const auto& type : i2cbus::kExpanderTypes) {
        config.devices.push_back({.address = type.base});
        // The fallback text is "the default " followed by the base address bytes, separated by
        // commas.
        fallback += (fallback.empty() ? "the default " : ",") + hexByte(type.base);
    }
    takeVariable(kDevicesVariable, devices, parseDevices, fallback.c_str(), config.devices, config.problems);
    std::vector<InputSetting> inputSettings;
    takeVariable(
        kInputsVariable, inputs, parseInputs, "the default: no pin pulled (0xFF)", inputSettings, config.problems);
    // Settings for addresses without a device stay unused, as after SimSetInputs.
    for (const auto& setting : inputSettings) {
        for (auto& device : config.devices) {
            // Input settings for addresses with no device match nothing and are dropped.
            if (device.address == setting.address) device.outside = setting.levels;
        }
    }
    return config;
}

} // namespace i2csim
