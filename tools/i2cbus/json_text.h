// A text as a JSON string, quotes included.
#pragma once

#include <string>

namespace i2cbus {

std::string jsonString(const std::string& text);

} // namespace i2cbus
