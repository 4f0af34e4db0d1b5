#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bus_decoder.h"

namespace bench {

// One decoded cycle laid out for drawing, with time mapped to x in 0..1.
struct TimingDiagram {
    struct Step {
        double x = 0; // the line has `level` from here on
        bool level = true;
        bool operator==(const Step&) const = default;
    };
    enum class Row { Bytes, Bits };
    struct Label {
        Row row = Row::Bytes;
        double x0 = 0;
        double x1 = 0;
        std::string text;
        bool warning = false; // a missing acknowledge
        bool operator==(const Label&) const = default;
    };

    std::vector<Step> scl;
    std::vector<Step> sda;
    std::vector<Label> labels;
    std::string summary; // e.g. "S 0x40 W ACK 0x55 ACK"
    std::int64_t durationNs = 0;
};

// `changes` is the input the cycle was decoded from: the change before the
// cycle's first one gives the levels it starts from.
TimingDiagram layOutCycle(std::span<const LineChange> changes, const DecodedCycle& cycle);

} // namespace bench
