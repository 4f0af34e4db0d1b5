/*
 * Follows the framer's events as a PCF8574 slave. The address byte is matched at ByteEnd, and SDA
 * is held for the acknowledge until AckEnd. A written byte reaches the latch only when its
 * acknowledge is sampled. A read byte samples the pins at its start and drives each bit at the
 * fall before it. pullsSdaLow_ is what the bus reads from the device.
 */
#include "core/pcf8574.h"

namespace i2csim {

using Kind = FrameEvent::Kind;

bool Pcf8574::onFrame(const FrameEvent& event)
{
    switch (event.kind) {
    case Kind::Start:
        state_ = State::Address;
        // A START releases SDA whatever the state, so a restart in the middle of a byte leaves the
        // line free.
        pullsSdaLow_ = false;
        return false;
    case Kind::Stop:
        state_ = State::Idle;
        pullsSdaLow_ = false;
        return false;
    case Kind::DataBitEnd:
        if (state_ == State::Transmit) driveBit(event.bit);
        return false;
    case Kind::ByteEnd:
        byteEnded(event.byte);
        return false;
    case Kind::AckSampled:
        return acknowledgeSampled(event.ack);
    case Kind::AckEnd:
        acknowledgeEnded();
        return false;
    case Kind::None:
    case Kind::DataBitSampled: // the byte counts as a whole, at its end
        return false;
    }
    return false;
}

void Pcf8574::byteEnded(std::uint8_t byte)
{
    switch (state_) {
    case State::Address:
        // address_ is the write form, so bit 0 is masked off: with 0x40, byte 0x41 gives
        // AckReadAddress.
        if ((byte & 0xFE) != address_) {
            state_ = State::Idle;
            return;
        }
        state_ = (byte & 1) ? State::AckReadAddress : State::AckWriteAddress;
        pullsSdaLow_ = true;
        return;
    case State::Receive:
        // The byte is held until its acknowledge is sampled; only then does it reach the outputs.
        received_ = byte;
        state_ = State::AckData;
        pullsSdaLow_ = true;
        return;
    case State::Transmit:
        // Releases SDA so the master can drive its own acknowledge.
        state_ = State::AwaitMasterAck;
        pullsSdaLow_ = false;
        return;
    default:
        return;
    }
}

bool Pcf8574::acknowledgeSampled(bool ack)
{
    switch (state_) {
    case State::AckData:
        // Returning true makes the bus report the new outputs.
        latch_ = received_;
        return true;
    case State::AwaitMasterAck:
        // A NACK ends the read: the device goes idle and stops driving SDA.
        state_ = ack ? State::MasterAcked : State::Idle;
        return false;
    default:
        return false;
    }
}

void Pcf8574::acknowledgeEnded()
{
    switch (state_) {
    case State::AckWriteAddress:
    case State::AckData:
        state_ = State::Receive;
        pullsSdaLow_ = false;
        return;
    case State::AckReadAddress:
    case State::MasterAcked:
        beginTransmit();
        return;
    default:
        return;
    }
}

void Pcf8574::beginTransmit()
{
    // The pins are sampled once per byte, when its first bit goes out.
    sending_ = pins();
    state_ = State::Transmit;
    // Bit 0 goes out here, because DataBitEnd only reports bits 1 to 7.
    driveBit(0);
}

void Pcf8574::driveBit(int index)
{
    // The bit counts from the MSB: for 0xA5, index 1 is 0, so SDA is pulled low.
    pullsSdaLow_ = ((sending_ >> (7 - index)) & 1) == 0;
}

} // namespace i2csim
