#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "expander_addresses.h"

namespace i2csim::shared {

// One slot per expander address, in the order of kExpanderAddresses.
inline constexpr std::size_t kDeviceSlots = i2cbus::kExpanderAddressCount;
// The simulated adapter's name as I2CBUS_SIM_ADAPTER gives it ("lag:16"),
// padded with NULs; the longest fits with room to spare.
inline constexpr std::size_t kAdapterTextSize = 16;

// -1 when the byte (either form) is no expander's address.
constexpr int slotOfAddress(unsigned addressByte)
{
    return i2cbus::expanderIndex(addressByte);
}

constexpr std::uint8_t addressOfSlot(std::size_t slot)
{
    return i2cbus::kExpanderAddresses[slot];
}

struct DeviceSnapshot {
    std::uint8_t address = 0; // write form
    bool present = false;
    std::uint8_t latch = 0xFF;
    std::uint8_t outside = 0xFF; // 1 = not pulled by the outside
    std::uint8_t pins = 0xFF;
    bool operator==(const DeviceSnapshot&) const = default;
};

// Everything the driver publishes, as one consistent copy.
struct BusSnapshot {
    std::int32_t ownerPid = 0; // the process whose bus this is
    bool scl = true;
    bool sda = true;
    bool dtr = true; // what the master drives onto SDA
    bool rts = true; // and onto SCL
    std::uint64_t starts = 0; // since this owner took the region
    std::uint64_t firstChange = 0; // the number of the owner's first line change
    std::uint64_t lineChanges = 0; // changes recorded since the region was made
    std::array<DeviceSnapshot, kDeviceSlots> devices{};
    std::array<char, kAdapterTextSize> adapter{}; // published once, when the owner takes the region
    bool operator==(const BusSnapshot&) const = default;
};

} // namespace i2csim::shared
