#pragma once

#include <cstdint>

namespace i2csim {

// What one change of SCL or SDA means at the bit level of I2C.
struct FrameEvent {
    enum class Kind : std::uint8_t {
        None,
        Start, // SDA fell while SCL was high
        Stop, // SDA rose while SCL was high
        DataBitSampled, // SCL rose for data bit `bit`, 0..7 counted from the MSB: its level counts now
        DataBitEnd, // SCL fell after a data bit other than the 8th: a sender drives bit `bit` now
        ByteEnd, // SCL fell after the 8th data bit: the receiver starts its acknowledge
        AckSampled, // SCL rose for the 9th clock: `ack` tells whether SDA was low
        AckEnd, // SCL fell after the 9th clock: the acknowledge is over, the next byte begins
    };
    Kind kind = Kind::None;
    std::uint8_t byte = 0; // ByteEnd, AckSampled: the 8 data bits as clocked, MSB first
    std::uint8_t bit = 0; // counted from the MSB; DataBitSampled: the bit's, 0..7; DataBitEnd: the next one's, 1..7
    bool ack = false; // AckSampled
    bool operator==(const FrameEvent&) const = default;
};

// One framer serves a whole bus: every device sees the same lines, so the
// bit counting is done once and its events are handed to each of them.
class I2cFramer {
public:
    I2cFramer() = default;
    // For lines watched from the middle of things: the levels they have now.
    I2cFramer(bool scl, bool sda) : scl_(scl), sda_(sda) {}

    // Exactly one of the two lines differs from the previous call.
    FrameEvent observe(bool scl, bool sda);

private:
    FrameEvent start();
    FrameEvent stop();
    FrameEvent clockRose(bool sda);
    FrameEvent clockFell();

    bool scl_ = true;
    bool sda_ = true;
    bool inTransfer_ = false; // a START came and no STOP since
    std::uint8_t clocks_ = 0; // rising SCL edges in the current frame of nine
    std::uint8_t shift_ = 0;
};

} // namespace i2csim
