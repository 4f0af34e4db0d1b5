#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/line_change.h"

namespace bench {

using i2csim::LineChange;

struct DecodedBit {
    std::int64_t rise = 0; // SCL rose: the bit is sampled
    std::int64_t fall = 0; // SCL fell again
    bool level = true;
};

struct DecodedByte {
    std::uint8_t value = 0;
    bool ack = false; // SDA was low on the 9th clock
    std::array<DecodedBit, 9> bits{}; // eight data bits, MSB first, then the acknowledge
};

struct DecodedCycle {
    std::int64_t start = 0; // the START
    std::int64_t last = 0; // its last line change
    std::vector<DecodedByte> bytes; // whole bytes only; the first one is the address
    bool stop = false; // ended by a STOP, not by the next START or by rest
    std::size_t firstChange = 0; // its changes in the input: [firstChange, endChange)
    std::size_t endChange = 0;
};

// The program ends a cycle without a STOP, so a cycle also counts as whole
// once both lines have rested high this long: far longer than any pause
// inside a cycle.
inline constexpr std::int64_t kRestNs = 20'000'000;

// The whole cycles among the changes, oldest first, decoded by the simulator's
// I2C framer and timed from the changes. A cycle is whole when the
// next START or a STOP follows it, or when the lines rest high until `now`.
// The first change only gives the levels to start from.
std::vector<DecodedCycle> decodeCycles(std::span<const LineChange> changes, std::int64_t now);

} // namespace bench
