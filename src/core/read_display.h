// A received byte as the read display shows it: the bits as read, then their
// value, e.g. "10100101 -> 165".
#pragma once

#include <cstdint>
#include <string>

namespace i2cbus {

std::string readDisplayText(const std::string& bits, int32_t value);

} // namespace i2cbus
