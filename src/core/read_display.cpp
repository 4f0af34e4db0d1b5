/*
 * Joins the received bits and their decimal value with an arrow.
 */
#include "read_display.h"

namespace i2cbus {

std::string readDisplayText(const std::string& bits, int32_t value)
{
    return bits + " -> " + std::to_string(value);
}

} // namespace i2cbus
