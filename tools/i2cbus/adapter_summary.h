// Which adapter stands behind a port, as far as the system tells.
#pragma once

#include "line_report.h"

#include <string>

namespace i2cbus {

AdapterSummary adapterSummary(const std::string& portMode);

} // namespace i2cbus
