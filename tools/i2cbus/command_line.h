// The command line of i2cbus: what to do, checked in full before anything
// is loaded or sent.
#pragma once

#include "port_modes.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace i2cbus {

enum class Command { Scan, Write, Read, Light, Poll, Lines, Recover };

struct Invocation {
    std::string portMode = i2cbus::kCom2Mode; // what OPENCOM gets
    std::optional<std::string> driverFile; // none: port.dll by the program's rule
    bool trace = false;
    bool json = false;
    Command command = Command::Scan;
    int32_t address = 0x40; // write form
    int32_t value = 0;
    bool release = false;
    std::optional<int32_t> cycles; // none: until a stop signal
};

enum class InfoRequest { Help, Version };

// What is wrong with a command line; the message names the problem.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws CommandLineError.
std::variant<Invocation, InfoRequest> parseCommandLine(const std::vector<std::string>& arguments);

extern const char* const kUsage;

} // namespace i2cbus
