// Windows has no sysfs to ask: the adapter stays unnamed.
#include "adapter_summary.h"

namespace i2cbus {

AdapterSummary adapterSummary(const std::string&)
{
    return {};
}

} // namespace i2cbus
