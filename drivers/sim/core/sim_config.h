#pragma once

#include <string>
#include <vector>

#include "core/pcf8574.h"

namespace i2csim {

struct SimConfig {
    std::vector<DeviceSetup> devices;
    // One line for each variable whose value was refused (and replaced by its default).
    std::vector<std::string> problems;
};

// Builds the bus set-up from the values of I2CBUS_SIM_DEVICES and
// I2CBUS_SIM_INPUTS, each null when the variable is not set.
SimConfig configFromValues(const char* devices, const char* inputs);

} // namespace i2csim
