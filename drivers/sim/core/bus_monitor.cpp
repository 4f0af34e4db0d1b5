#include "core/bus_monitor.h"

namespace i2csim {

std::optional<BusEvent> BusMonitor::onFrame(const FrameEvent& event)
{
    using Kind = FrameEvent::Kind;
    switch (event.kind) {
    case Kind::Start:
        state_ = State::Address;
        return BusEvent{.kind = BusEvent::Kind::Start};
    case Kind::Stop:
        state_ = State::Idle;
        return BusEvent{.kind = BusEvent::Kind::Stop};
    case Kind::AckSampled:
        if (state_ == State::Address) {
            // Bytes after an unanswered address are decoded all the same: the
            // master still clocks them, and the log should show what it sent.
            address_ = event.byte;
            state_ = State::Data;
            return BusEvent{.kind = BusEvent::Kind::Address, .address = address_, .ack = event.ack};
        }
        if (state_ == State::Data) {
            return BusEvent{.kind = (address_ & 1) ? BusEvent::Kind::Read : BusEvent::Kind::Write,
                .address = address_,
                .data = event.byte,
                .ack = event.ack};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace i2csim
