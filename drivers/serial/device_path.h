// Which device file stands for a COM port number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace serialdriver {

// I2CBUS_COM<port> names the device when set and not empty; otherwise
// COM1 is /dev/ttyS0, COM2 /dev/ttyS1 and so on.
std::string devicePathFor(unsigned port);

// The device that a mode text names, by its COM port or its path; none for
// a text that parseModeText refuses.
std::optional<std::string> devicePathOf(std::string_view modeText);

} // namespace serialdriver
