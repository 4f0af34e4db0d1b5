/*
 * Turns the i2cbus arguments into an Invocation or a help or version request, throwing
 * CommandLineError at the first fault. splitWords first sorts the arguments into options and
 * positional words, rewriting -h and -V to their long forms and honouring "--". parseCommandLine
 * then lets a lone help or version request through, looks up the command's shape to check the
 * operand count and which options it accepts, and converts each option and operand through the
 * range-checking helpers below. Every check runs before anything is returned, so a caller gets
 * either a complete Invocation or an error.
 */
#include "command_line.h"

#include "address_text.h"

#include "data_byte.h"
#include "expander_addresses.h"
#include "integer_text.h"
#include "port_modes.h"

#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <utility>

namespace i2cbus {

const char* const kUsage = R"(usage: i2cbus [--port com1|com2|DEVICE] [--driver FILE] [--trace] [--json] COMMAND
       i2cbus -h|--help|-V|--version
  scan                       read cycle at each of the 16 expander addresses; print those that answer
  write ADDRESS VALUE        one write cycle
  read ADDRESS [--release]   one read cycle; --release first writes 255, as the window's "Read data" does
  light [ADDRESS] [--cycles N]  the running light (1, 2, 4 … 128, 1 …) at ADDRESS (default 0x40), one write cycle after another
  poll ADDRESS [--cycles N]  release and read, one after another, printing each reading
  lines                      check the adapter's lines without addressing a device: call times, whether
                             and how late DSR follows the data line, a verdict; run it first on new hardware
  recover                    nine clock pulses and a STOP, for a device left holding the data line low

ADDRESS is the 8-bit write address, as the window shows it: 0x40 is the PCF8574
that i2c-tools and most datasheets call 0x20 (7-bit). VALUE lies in 0 to 255.
--port takes com1, com2 (the default) or a device path such as /dev/ttyUSB0.
Options may stand anywhere; -- ends them.

exit status:
  0      every byte acknowledged; scan: a device answered
  1      a byte not acknowledged; scan: no device answered
  2      a bad command line; nothing was sent
  3      no usable line driver, or it could not open the port; nothing was sent
  4      a read got DSR readings other than 0 and 1, so no byte was read
  5      standard output could not be written; the command ended after that cycle
  6      the lines cannot carry the bus: lines found DSR not following the data line at once,
         recover left it low, or the data line read low with the bus idle (nothing was sent)
  128+N  a second stop signal N (INT, TERM, HUP) while the first was pending
)";
namespace {

// Limits the operand count per command and says which of --release and --cycles the command
// accepts.
struct CommandShape {
    std::string_view name;
    Command command;
    size_t leastArguments, mostArguments;
    bool takesRelease, takesCycles;
};

// Searched in order by shapeOf; light takes 0 or 1 operand, so without one its address stays at
// the Invocation's default of 0x40.
constexpr std::array<CommandShape, 7> kCommands{{
    {"scan", Command::Scan, 0, 0, false, false},
    {"write", Command::Write, 2, 2, false, false},
    {"read", Command::Read, 1, 1, true, false},
    {"light", Command::Light, 0, 1, false, true},
    {"poll", Command::Poll, 1, 1, false, true},
    {"lines", Command::Lines, 0, 0, false, false},
    {"recover", Command::Recover, 0, 0, false, false},
}};

// std::less<> lets contains and find take a const char* or a string_view without building a
// std::string.
const std::set<std::string, std::less<>> kSwitches{"--trace", "--json", "--release", "--help", "--version"};
const std::set<std::string, std::less<>> kOptionsWithValue{"--port", "--driver", "--cycles"};
// Short forms are rewritten to long forms before they are sorted, so "-h --help" counts as the
// same option given twice.
const std::map<std::string, std::string, std::less<>> kShortOptions{{"-h", "--help"}, {"-V", "--version"}};

// Options may stand anywhere, each at most once; everything else is a word of
// the command, so a value such as "-1" is refused for its range, not taken
// for an option.
struct Words {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options; // a switch maps to ""
};

Words splitWords(const std::vector<std::string>& arguments)
{
    Words words;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const auto shortOption = kShortOptions.find(arguments[i]);
        // Short forms are rewritten only before "--"; after it, "-h" stays a positional word.
        const std::string& argument
            = !optionsEnded && shortOption != kShortOptions.end() ? shortOption->second : arguments[i];
        // Anything not starting with "--" is positional, so "-1" or "-x" reaches the operand
        // checks; after "--" even "--trace" is positional.
        if (optionsEnded || !argument.starts_with("--")) {
            words.positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // "--port=com1" splits into the name "--port" and the value "com1"; without "=", substr(0,
        // npos) keeps the whole argument as the name.
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        // Checked by name, so "--port com1 --port=com2" is refused as well.
        if (words.options.contains(name)) throw CommandLineError(name + " given twice");
        if (kSwitches.contains(name)) {
            if (equals != std::string::npos) throw CommandLineError(name + " takes no value");
            words.options[name] = "";
        } else if (kOptionsWithValue.contains(name)) {
            if (equals != std::string::npos) {
                words.options[name] = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken as the value whatever it looks like: "--port --trace"
                // sets the port to "--trace", which portMode then refuses; ++i keeps it from being
                // read again as an option.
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

const CommandShape& shapeOf(const std::string& name)
{
    for (const auto& shape : kCommands) {
        if (shape.name == name) return shape;
    }
    throw CommandLineError("unknown command '" + name + "'");
}

// Lists each expander type's addresses from its base to its last in steps of kAddressStep,
// followed by the type's name in parentheses.
std::string allowedAddresses()
{
    std::string text;
    for (const auto& type : i2cbus::kExpanderTypes) {
        if (!text.empty()) text += ", ";
        for (unsigned address = type.base; address <= type.last(); address += i2cbus::kAddressStep) {
            text += addressText(static_cast<int32_t>(address)) + " ";
        }
        text += "(" + std::string(type.name) + ")";
    }
    return text;
}

int32_t address(const std::string& text)
{
    const auto address = i2cbus::parseInteger(text);
    // An unparsable text and a number outside the expander addresses get the same message, which
    // lists the allowed addresses.
    if (address && i2cbus::isExpanderAddress(static_cast<uint32_t>(*address))) return *address;
    throw CommandLineError("'" + text + "' is no expander address; the write addresses are " + allowedAddresses()
        + ", in decimal or hexadecimal");
}

int32_t value(const std::string& text)
{
    const auto value = i2cbus::parseInteger(text);
    if (!value) throw CommandLineError("value '" + text + "' is not a number");
    // A non-number and an out-of-range number get different messages; the range itself is left to
    // isDataByte.
    if (!i2cbus::isDataByte(*value)) throw CommandLineError("value " + text + " lies outside 0 to 255");
    return *value;
}

int32_t cycles(const std::string& text)
{
    const auto cycles = i2cbus::parseInteger(text);
    // Zero and negative counts are refused; there is no upper bound here.
    if (cycles && *cycles >= 1) return *cycles;
    throw CommandLineError("--cycles takes a count of 1 or more, not '" + text + "'");
}

// A device path takes the place of the port name in the mode text, so that
// the driver is asked for that device or refuses, never opens another.
std::string portMode(const std::string& text)
{
    if (text == "com1") return i2cbus::kCom1Mode;
    if (text == "com2") return i2cbus::kCom2Mode;
    // The path keeps the com2 mode text from its colon on, so the same line settings follow the
    // device path.
    if (text.starts_with('/')) return text + std::strchr(i2cbus::kCom2Mode, ':');
    throw CommandLineError("--port takes com1, com2 or a device path such as /dev/ttyUSB0, not '" + text + "'");
}

std::string driverFile(const std::string& text)
{
    // An empty value such as "--driver=" is refused here, before anything is loaded.
    if (text.empty()) throw CommandLineError("--driver '' names no file");
    return text;
}

} // namespace

std::variant<Invocation, InfoRequest> parseCommandLine(const std::vector<std::string>& arguments)
{
    const Words words = splitWords(arguments);
    // Help and version are looked at before the command, so "i2cbus --help" needs no command.
    for (const auto& [option, request] :
        {std::pair{"--help", InfoRequest::Help}, {"--version", InfoRequest::Version}}) {
        if (!words.options.contains(option)) continue;
        // Counts the raw arguments, so "-h" alone passes while "-h --", "-h --json" or "--help
        // --version" is refused.
        if (arguments.size() > 1) throw CommandLineError(std::string(option) + " stands alone on the command line");
        return request;
    }
    if (words.positional.empty()) throw CommandLineError("no command given");

    // The first positional word names the command; every later word is an operand.
    const CommandShape& shape = shapeOf(words.positional.front());
    const std::vector<std::string> operands(words.positional.begin() + 1, words.positional.end());
    if (operands.size() < shape.leastArguments) throw CommandLineError(std::string(shape.name) + ": too few arguments");
    if (operands.size() > shape.mostArguments) throw CommandLineError(std::string(shape.name) + ": too many arguments");
    // Options a command does not take are refused, not ignored, so a typo in the command cannot
    // silently drop them.
    if (words.options.contains("--release") && !shape.takesRelease)
        throw CommandLineError("--release belongs to read only");
    if (words.options.contains("--cycles") && !shape.takesCycles)
        throw CommandLineError("--cycles belongs to light and poll only");

    Invocation invocation;
    invocation.command = shape.command;
    // std::map visits options in name order, so with several bad values the --cycles error comes
    // before --driver's, and --driver's before --port's.
    for (const auto& [name, text] : words.options) {
        if (name == "--port") invocation.portMode = portMode(text);
        if (name == "--driver") invocation.driverFile = driverFile(text);
        if (name == "--cycles") invocation.cycles = cycles(text);
    }
    invocation.trace = words.options.contains("--trace");
    invocation.json = words.options.contains("--json");
    invocation.release = words.options.contains("--release");
    // The first operand is always the address and the second the value; only write accepts two.
    if (!operands.empty()) invocation.address = address(operands[0]);
    if (operands.size() > 1) invocation.value = value(operands[1]);
    return invocation;
}

} // namespace i2cbus
