#pragma once

#include <cstdint>
#include <string>

namespace bench {

// "PCF8574 0x40" or "PCF8574A 0x7E": the type and the address byte in write form.
// `address` is an expander address, in either form.
std::string deviceName(std::uint8_t address);

} // namespace bench
