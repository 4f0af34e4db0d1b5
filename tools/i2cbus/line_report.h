// What `i2cbus lines` prints: the adapter, the measured calls, the verdict
// with its causes and the settle time; plain or as one JSON object.
#pragma once

#include "line_check.h"

#include <optional>
#include <ostream>
#include <string>

namespace i2cbus {

struct AdapterSummary {
    std::string device; // as the serial driver would open it; empty when the port names none
    std::string kernelDriver; // empty when sysfs does not know it
    std::string usbId;
    std::optional<bool> dsrFresh; // none when the driver is not one we know
};

struct LineReport {
    AdapterSummary adapter;
    LineCheckResult result;
    int settleMs = 0; // I2CBUS_SERIAL_SETTLE_MS as the serial driver takes it
};

// Why the lines cannot carry the bus; empty when they can.
std::string cannotCarryReason(const LineReport& report);

void showLineReport(std::ostream& out, const LineReport& report, bool json);

} // namespace i2cbus
