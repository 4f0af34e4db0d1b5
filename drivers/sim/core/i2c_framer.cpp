#include "core/i2c_framer.h"

namespace i2csim {

using Kind = FrameEvent::Kind;

FrameEvent I2cFramer::observe(bool scl, bool sda)
{
    const bool sdaMovedWithClockHigh = scl && scl_ && sda != sda_;
    const bool sclRose = scl && !scl_;
    const bool sclFell = !scl && scl_;
    scl_ = scl;
    sda_ = sda;
    if (sdaMovedWithClockHigh) return sda ? stop() : start();
    // Clocks before the first START, or after a STOP, carry nothing.
    if (!inTransfer_) return {};
    if (sclRose) return clockRose(sda);
    if (sclFell) return clockFell();
    return {};
}

FrameEvent I2cFramer::start()
{
    // Also a restart: whatever frame was under way is dropped.
    inTransfer_ = true;
    clocks_ = 0;
    shift_ = 0;
    return {.kind = Kind::Start};
}

FrameEvent I2cFramer::stop()
{
    inTransfer_ = false;
    return {.kind = Kind::Stop};
}

FrameEvent I2cFramer::clockRose(bool sda)
{
    ++clocks_;
    if (clocks_ <= 8) {
        shift_ = static_cast<std::uint8_t>((shift_ << 1) | (sda ? 1 : 0));
        return {.kind = Kind::DataBitSampled, .bit = static_cast<std::uint8_t>(clocks_ - 1)};
    }
    return {.kind = Kind::AckSampled, .byte = shift_, .ack = !sda};
}

FrameEvent I2cFramer::clockFell()
{
    if (clocks_ == 0) return {}; // the fall that follows a START
    if (clocks_ < 8) return {.kind = Kind::DataBitEnd, .bit = clocks_};
    if (clocks_ == 8) return {.kind = Kind::ByteEnd, .byte = shift_};
    clocks_ = 0;
    shift_ = 0;
    return {.kind = Kind::AckEnd};
}

} // namespace i2csim
