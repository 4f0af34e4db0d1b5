// The address bytes the two expander types answer to, in write form (bit 0
// clear; the read form is one more). Three address pins pick one of eight
// devices of a type: the offset 0, 2 … 14 from the type's base.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace i2cbus {

inline constexpr std::size_t kAddressesPerType = 8;
inline constexpr unsigned kAddressStep = 2;

struct ExpanderType {
    const char* name;
    std::uint8_t base;

    constexpr std::uint8_t last() const
    {
        return static_cast<std::uint8_t>(base + (kAddressesPerType - 1) * kAddressStep);
    }
};

inline constexpr std::array<ExpanderType, 2> kExpanderTypes{{{"PCF8574", 0x40}, {"PCF8574A", 0x70}}};
inline constexpr std::size_t kExpanderAddressCount = kExpanderTypes.size() * kAddressesPerType;

// The address of the device of kExpanderTypes[type] whose address pins read
// `pins` (0 … 7).
constexpr std::uint8_t expanderAddress(std::size_t type, std::size_t pins)
{
    return static_cast<std::uint8_t>(kExpanderTypes[type].base + pins * kAddressStep);
}

// Every expander address, PCF8574 first, each type's from its base up.
inline constexpr std::array<std::uint8_t, kExpanderAddressCount> kExpanderAddresses = [] {
    std::array<std::uint8_t, kExpanderAddressCount> addresses{};
    for (std::size_t i = 0; i < addresses.size(); ++i)
        addresses[i] = expanderAddress(i / kAddressesPerType, i % kAddressesPerType);
    return addresses;
}();

// The position of an address byte, in either form, in kExpanderAddresses; -1 when it is none.
constexpr int expanderIndex(unsigned addressByte)
{
    if (addressByte > 0xFF) return -1;
    const unsigned address = addressByte & ~1u;
    for (std::size_t type = 0; type < kExpanderTypes.size(); ++type) {
        const ExpanderType& candidate = kExpanderTypes[type];
        if (address >= candidate.base && address <= candidate.last()) {
            return static_cast<int>(type * kAddressesPerType + (address - candidate.base) / kAddressStep);
        }
    }
    return -1;
}

// In write form only.
constexpr bool isExpanderAddress(unsigned addressByte)
{
    return addressByte % 2 == 0 && expanderIndex(addressByte) >= 0;
}

// The type of an address byte in either form; null when it is no expander's.
constexpr const ExpanderType* expanderTypeOf(unsigned addressByte)
{
    const int index = expanderIndex(addressByte);
    return index < 0 ? nullptr : &kExpanderTypes[static_cast<std::size_t>(index) / kAddressesPerType];
}

// Its offset from the type's base, as the address pins set it: 0, 2 … 14.
constexpr std::optional<unsigned> expanderOffset(unsigned addressByte)
{
    const int index = expanderIndex(addressByte);
    if (index < 0) return std::nullopt;
    return static_cast<unsigned>(index) % kAddressesPerType * kAddressStep;
}

} // namespace i2cbus
