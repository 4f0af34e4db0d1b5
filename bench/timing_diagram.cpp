/*
 * Turns one decoded cycle into a TimingDiagram. Layout maps times into 0..1 with a margin on each
 * side, and the cycle's line changes become step lists for SCL and SDA. Labels mark the START,
 * each bit, each byte with its acknowledge, and a STOP. Byte-row labels are also joined,
 * space-separated, into the summary.
 */
#include "timing_diagram.h"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

using Row = TimingDiagram::Row;

std::string hexByte(std::uint8_t value)
{
    char text[8];
    std::snprintf(text, sizeof(text), "0x%02X", value);
    return text;
}

// The byte as the program names it: the address byte with its R/W bit.
std::string byteText(const DecodedByte& byte, bool address)
{
    if (!address) return hexByte(byte.value);
    // Bit 0 of the address byte is the R/W bit: 1 reads, 0 writes.
    return hexByte(byte.value) + ((byte.value & 1) ? " R" : " W");
}

class Layout {
public:
    explicit Layout(const DecodedCycle& cycle)
    {
        // The span is at least 1 so the division never gets zero. The margin is 1/25 of the span:
        // a 10 ms cycle gets 0.4 ms on each side, a length of 10.8 ms, and its START sits at x =
        // 0.4 / 10.8 ≈ 0.037.
        const std::int64_t span = std::max<std::int64_t>(cycle.last - cycle.start, 1);
        const std::int64_t margin = std::max<std::int64_t>(span / 25, 1);
        begin_ = cycle.start - margin;
        length_ = static_cast<double>(span + 2 * margin);
    }
    double x(std::int64_t time) const { return static_cast<double>(time - begin_) / length_; }

private:
    std::int64_t begin_ = 0;
    double length_ = 1;
};

} // namespace

TimingDiagram layOutCycle(std::span<const LineChange> changes, const DecodedCycle& cycle)
{
    const Layout layout(cycle);
    TimingDiagram diagram;
    diagram.durationNs = cycle.last - cycle.start;

    // The levels in force before the cycle come from the preceding change, or from a default
    // LineChange when the cycle starts the input.
    const LineChange before = cycle.firstChange > 0 ? changes[cycle.firstChange - 1] : LineChange{};
    diagram.scl.push_back({0, before.scl});
    diagram.sda.push_back({0, before.sda});
    for (std::size_t i = cycle.firstChange; i < cycle.endChange; ++i) {
        const LineChange& change = changes[i];
        const double x = layout.x(change.timeNs);
        // A step is added only when this line's level differs, so a change on the other line adds
        // nothing here.
        if (change.scl != diagram.scl.back().level) diagram.scl.push_back({x, change.scl});
        if (change.sda != diagram.sda.back().level) diagram.sda.push_back({x, change.sda});
    }

    const auto add = [&](Row row, std::int64_t from, std::int64_t to, std::string text, bool warning = false) {
        if (row == Row::Bytes) diagram.summary += (diagram.summary.empty() ? "" : " ") + text;
        diagram.labels.push_back({row, layout.x(from), layout.x(to), std::move(text), warning});
    };
    // With no whole byte, the S label reaches to the cycle's last change.
    const std::int64_t firstBit = cycle.bytes.empty() ? cycle.last : cycle.bytes.front().bits[0].rise;
    add(Row::Bytes, cycle.start, firstBit, "S");
    for (std::size_t index = 0; index < cycle.bytes.size(); ++index) {
        const DecodedByte& byte = cycle.bytes[index];
        for (std::size_t bit = 0; bit < 8; ++bit) {
            add(Row::Bits, byte.bits[bit].rise, byte.bits[bit].fall, byte.bits[bit].level ? "1" : "0");
        }
        add(Row::Bytes, byte.bits[0].rise, byte.bits[7].fall, byteText(byte, index == 0));
        // The acknowledge clock is high only while the master polls: the mark
        // takes in the pause before it.
        add(Row::Bytes, byte.bits[7].fall, byte.bits[8].fall, byte.ack ? "ACK" : "NACK", !byte.ack);
    }
    if (cycle.stop) add(Row::Bytes, cycle.last, cycle.last, "P");
    return diagram;
}

} // namespace bench
