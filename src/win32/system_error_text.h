// What Windows says about an error code (GetLastError's), as one line.
#pragma once

#include <string>

namespace i2cbus {

// The system's message without its closing line break and period; the code
// in hexadecimal when the system has no message for it.
std::string systemErrorText(unsigned long error);

} // namespace i2cbus
