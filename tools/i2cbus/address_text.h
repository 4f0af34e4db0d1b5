// An address byte as the window shows it: "0x4A".
#pragma once

#include <cstdint>
#include <string>

namespace i2cbus {

std::string addressText(int32_t address);

} // namespace i2cbus
