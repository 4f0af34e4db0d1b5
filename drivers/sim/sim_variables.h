// The environment variables the simulated driver reads when it loads (and at
// SimReset); what each one takes is in README.md beside this file.
#pragma once

namespace i2csim {

inline constexpr const char* kAdapterVariable = "I2CBUS_SIM_ADAPTER";
inline constexpr const char* kDevicesVariable = "I2CBUS_SIM_DEVICES";
inline constexpr const char* kInputsVariable = "I2CBUS_SIM_INPUTS";
inline constexpr const char* kLogVariable = "I2CBUS_SIM_LOG";
inline constexpr const char* kRegionVariable = "I2CBUS_SIM_SHM";
inline constexpr const char* kVcdVariable = "I2CBUS_SIM_VCD";

} // namespace i2csim
