#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace i2csim::shared {

// One slot per expander address: 0x40..0x4E are slots 0..7, 0x70..0x7E slots 8..15.
inline constexpr std::size_t kDeviceSlots = 16;

// -1 when the byte (either form) is no expander's address.
constexpr int slotOfAddress(unsigned addressByte)
{
    const unsigned address = addressByte & 0xFE;
    if (address >= 0x40 && address <= 0x4E) return static_cast<int>((address - 0x40) / 2);
    if (address >= 0x70 && address <= 0x7E) return static_cast<int>(8 + (address - 0x70) / 2);
    return -1;
}

constexpr std::uint8_t addressOfSlot(std::size_t slot)
{
    return static_cast<std::uint8_t>(slot < 8 ? 0x40 + 2 * slot : 0x70 + 2 * (slot - 8));
}

// A level of both lines after one change, at a CLOCK_MONOTONIC time.
struct LineChange {
    std::int64_t timeNs = 0;
    bool scl = true;
    bool sda = true;
    bool operator==(const LineChange&) const = default;
};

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
    bool scl = true;
    bool sda = true;
    bool dtr = true; // what the master drives onto SDA
    bool rts = true; // and onto SCL
    std::uint64_t starts = 0;
    std::uint64_t lineChanges = 0; // changes recorded since the region was made
    std::array<DeviceSnapshot, kDeviceSlots> devices{};
    bool operator==(const BusSnapshot&) const = default;
};

} // namespace i2csim::shared
