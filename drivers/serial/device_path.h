// Which device file stands for a COM port number.
#pragma once

#include <string>

namespace serialdriver {

// I2CBUS_COM<port> names the device when set and not empty; otherwise
// COM1 is /dev/ttyS0, COM2 /dev/ttyS1 and so on.
std::string devicePathFor(unsigned port);

} // namespace serialdriver
