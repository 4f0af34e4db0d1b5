// An integer typed as text: a value of the window or an argument of i2cbus.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace i2cbus {

// Leading blanks, then decimal with an optional sign or hexadecimal after
// "$", "x", "X", "0x" or "0X" (up to 32 bits, taken as signed); nothing after.
// Nothing for any other text: the caller phrases its own message.
std::optional<int32_t> parseInteger(std::string_view text);

} // namespace i2cbus
