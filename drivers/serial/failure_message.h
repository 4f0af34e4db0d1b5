// The one line the driver writes to standard error when its port fails.
#pragma once

#include <string>
#include <string_view>

namespace serialdriver {

// "port.dll: <device>: <action>: <reason>" and, for the usual causes, a hint.
std::string failureMessage(std::string_view device, std::string_view action, int error);

} // namespace serialdriver
