#include "command_line.h"

#include "address_text.h"

#include "expander_addresses.h"
#include "integer_text.h"

#include <array>
#include <map>
#include <set>
#include <string_view>

const char* const kUsage = R"(usage: i2cbus [--port com1|com2] [--driver FILE] [--trace] [--json] COMMAND
  scan                       read cycle at each of the 16 expander addresses; print those that answer
  write ADDRESS VALUE        one write cycle
  read ADDRESS [--release]   one read cycle; --release first writes 255, as the window's "Read data" does
  light [ADDRESS] [--cycles N]  the running light (1, 2, 4 … 128, 1 …) at ADDRESS (default 0x40), one write cycle after another
  poll ADDRESS [--cycles N]  release and read, one after another, printing each reading
)";

namespace {

struct CommandShape {
    std::string_view name;
    Command command;
    size_t leastArguments, mostArguments;
    bool takesRelease, takesCycles;
};

constexpr std::array<CommandShape, 5> kCommands{{
    {"scan", Command::Scan, 0, 0, false, false},
    {"write", Command::Write, 2, 2, false, false},
    {"read", Command::Read, 1, 1, true, false},
    {"light", Command::Light, 0, 1, false, true},
    {"poll", Command::Poll, 1, 1, false, true},
}};

const std::set<std::string, std::less<>> kSwitches{"--trace", "--json", "--release", "--help", "--version"};
const std::set<std::string, std::less<>> kOptionsWithValue{"--port", "--driver", "--cycles"};

// Options may stand anywhere; everything else is a word of the command, so a
// value such as "-1" is refused for its range, not taken for an option.
struct Words {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options; // a switch maps to ""
};

Words SplitWords(const std::vector<std::string>& arguments)
{
    Words words;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !argument.starts_with("--")) {
            words.positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (kSwitches.contains(name)) {
            if (equals != std::string::npos) throw CommandLineError(name + " takes no value");
            words.options[name] = "";
        } else if (kOptionsWithValue.contains(name)) {
            if (equals != std::string::npos) {
                words.options[name] = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                words.options[name] = arguments[++i];
            } else {
                throw CommandLineError(name + " needs a value");
            }
        } else {
            throw CommandLineError("unknown option " + name);
        }
    }
    return words;
}

const CommandShape& ShapeOf(const std::string& name)
{
    for (const auto& shape : kCommands) {
        if (shape.name == name) return shape;
    }
    throw CommandLineError("unknown command '" + name + "'");
}

std::string AllowedAddresses()
{
    std::string text;
    for (const auto& type : i2cbus::kExpanderTypes) {
        if (!text.empty()) text += ", ";
        for (unsigned address = type.base; address <= type.last(); address += i2cbus::kAddressStep) {
            text += AddressText(static_cast<int32_t>(address)) + " ";
        }
        text += "(" + std::string(type.name) + ")";
    }
    return text;
}

int32_t Address(const std::string& text)
{
    const auto address = i2cbus::parseInteger(text);
    if (address && i2cbus::isExpanderAddress(static_cast<uint32_t>(*address))) return *address;
    throw CommandLineError("'" + text + "' is no expander address; the write addresses are " + AllowedAddresses()
        + ", in decimal or hexadecimal");
}

int32_t Value(const std::string& text)
{
    const auto value = i2cbus::parseInteger(text);
    if (!value) throw CommandLineError("value '" + text + "' ist kein gültiger Integerwert");
    if (*value < 0 || *value > 255) throw CommandLineError("value " + text + " lies outside 0 to 255");
    return *value;
}

int32_t Cycles(const std::string& text)
{
    const auto cycles = i2cbus::parseInteger(text);
    if (cycles && *cycles >= 1) return *cycles;
    throw CommandLineError("--cycles takes a count of 1 or more, not '" + text + "'");
}

int Port(const std::string& text)
{
    if (text == "com1") return 1;
    if (text == "com2") return 2;
    throw CommandLineError("--port takes com1 or com2, not '" + text + "'");
}

} // namespace

std::variant<Invocation, InfoRequest> ParseCommandLine(const std::vector<std::string>& arguments)
{
    const Words words = SplitWords(arguments);
    if (words.options.contains("--help")) return InfoRequest::Help;
    if (words.options.contains("--version")) return InfoRequest::Version;
    if (words.positional.empty()) throw CommandLineError("no command given");

    const CommandShape& shape = ShapeOf(words.positional.front());
    const std::vector<std::string> operands(words.positional.begin() + 1, words.positional.end());
    if (operands.size() < shape.leastArguments) throw CommandLineError(std::string(shape.name) + ": too few arguments");
    if (operands.size() > shape.mostArguments) throw CommandLineError(std::string(shape.name) + ": too many arguments");
    if (words.options.contains("--release") && !shape.takesRelease)
        throw CommandLineError("--release belongs to read only");
    if (words.options.contains("--cycles") && !shape.takesCycles)
        throw CommandLineError("--cycles belongs to light and poll only");

    Invocation invocation;
    invocation.command = shape.command;
    for (const auto& [name, text] : words.options) {
        if (name == "--port") invocation.port = Port(text);
        if (name == "--driver") invocation.driverFile = text;
        if (name == "--cycles") invocation.cycles = Cycles(text);
    }
    invocation.trace = words.options.contains("--trace");
    invocation.json = words.options.contains("--json");
    invocation.release = words.options.contains("--release");
    if (!operands.empty()) invocation.address = Address(operands[0]);
    if (operands.size() > 1) invocation.value = Value(operands[1]);
    return invocation;
}
