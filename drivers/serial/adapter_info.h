// What the kernel says about the adapter behind a serial device: its tty
// driver and, for a USB adapter, vendor and product, read from sysfs.
#pragma once

#include <string>
#include <string_view>

namespace serialdriver {

// Tests lay out a sysfs tree of their own and name its root here.
inline constexpr const char* kSysfsRootVariable = "I2CBUS_SYSFS_ROOT";

// Where a DSR reading comes from in the kernel driver (drivers/serial/README.md).
enum class DsrSource { Unknown, Fresh, Cached };

struct AdapterInfo {
    std::string kernelDriver; // "ftdi_sio", "ch341", "serial8250", …; empty when unknown
    std::string usbId; // "1a86:7523"; empty when not a USB adapter
    DsrSource dsrSource = DsrSource::Unknown;
};

// The device path as OPENCOM got it, symbolic links followed.
AdapterInfo adapterInfo(const std::string& devicePath);

DsrSource dsrSourceOf(std::string_view kernelDriver);

// "ch341, USB 1a86:7523": the driver and the USB id as far as known.
std::string adapterText(const AdapterInfo& info);
// What a cached DSR means for the bus, and what to do; one sentence.
extern const char* const kCachedDsrAdvice;

} // namespace serialdriver
