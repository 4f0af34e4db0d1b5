// On Linux the device the serial driver would open, and what sysfs says of it.
#include "adapter_summary.h"

#include "adapter_info.h"
#include "device_path.h"

namespace i2cbus {

AdapterSummary adapterSummary(const std::string& portMode)
{
    AdapterSummary summary;
    const auto device = serialdriver::devicePathOf(portMode);
    if (!device) return summary;
    summary.device = *device;
    const serialdriver::AdapterInfo info = serialdriver::adapterInfo(*device);
    summary.kernelDriver = info.kernelDriver;
    summary.usbId = info.usbId;
    if (info.dsrSource != serialdriver::DsrSource::Unknown)
        summary.dsrFresh = info.dsrSource == serialdriver::DsrSource::Fresh;
    return summary;
}

} // namespace i2cbus
