#include "adapter_info.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace serialdriver {

namespace fs = std::filesystem;

const char* const kCachedDsrAdvice
    = "its driver gives DSR from the adapter's last status packet, so a reading may show the data line as it "
      "was before a clock pulse, or never change; run `i2cbus lines`";

namespace {

struct KnownDriver {
    std::string_view name;
    DsrSource source;
};

// The kernel's tty drivers for the chips in drivers/serial/README.md.
constexpr std::array<KnownDriver, 7> kKnownDrivers{{
    {"serial8250", DsrSource::Fresh},
    {"serial", DsrSource::Fresh}, // 8250 ports found by PNP or PCI
    {"ftdi_sio", DsrSource::Fresh},
    {"cp210x", DsrSource::Fresh},
    {"ch341", DsrSource::Cached},
    {"ch341-uart", DsrSource::Cached}, // the name its sysfs folder takes
    {"pl2303", DsrSource::Cached},
}};

// Since Linux 6.5 a tty of the 8250 driver hangs below a port and a
// controller device of the serial core, which have drivers of their own.
constexpr std::array<std::string_view, 2> kSerialCoreDrivers{"port", "ctrl"};
constexpr int kSerialCoreLevels = 2;

fs::path sysfsRoot()
{
    const char* root = std::getenv(kSysfsRootVariable);
    return root && *root ? fs::path(root) : fs::path("/sys");
}

std::string firstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The driver of the tty's device or, past the serial core's, of the one above.
std::string kernelDriverOf(fs::path folder)
{
    for (int level = 0; level <= kSerialCoreLevels && folder.has_relative_path(); ++level) {
        std::error_code error;
        const std::string name = fs::canonical(folder / "driver", error).filename().string();
        if (error) return "";
        if (std::find(kSerialCoreDrivers.begin(), kSerialCoreDrivers.end(), name) == kSerialCoreDrivers.end())
            return name;
        folder = folder.parent_path();
    }
    return "";
}

} // namespace

DsrSource dsrSourceOf(std::string_view kernelDriver)
{
    for (const auto& known : kKnownDrivers) {
        if (known.name == kernelDriver) return known.source;
    }
    return DsrSource::Unknown;
}

AdapterInfo adapterInfo(const std::string& devicePath)
{
    std::error_code error;
    const fs::path resolved = fs::canonical(devicePath, error);
    const fs::path tty = sysfsRoot() / "class" / "tty" / (error ? fs::path(devicePath) : resolved).filename();
    const fs::path device = fs::canonical(tty / "device", error);
    if (error) return {};
    AdapterInfo info;
    info.kernelDriver = kernelDriverOf(device);
    // The USB device is the nearest folder above the tty's that has an idVendor.
    for (fs::path folder = device; folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::exists(folder / "idVendor", error)) {
            info.usbId = firstLine(folder / "idVendor") + ":" + firstLine(folder / "idProduct");
            break;
        }
    }
    info.dsrSource = dsrSourceOf(info.kernelDriver);
    return info;
}

std::string adapterText(const AdapterInfo& info)
{
    std::string text = info.kernelDriver.empty() ? "an unknown kernel driver" : info.kernelDriver;
    if (!info.usbId.empty()) text += ", USB " + info.usbId;
    return text;
}

} // namespace serialdriver
