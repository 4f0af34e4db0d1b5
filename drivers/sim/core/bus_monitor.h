#pragma once

#include <cstdint>
#include <optional>

#include "core/bus_event.h"
#include "core/i2c_framer.h"

namespace i2csim {

// A passive decoder: what went over the bus, whoever answered or not.
class BusMonitor {
public:
    std::optional<BusEvent> onFrame(const FrameEvent& event);

private:
    enum class State : std::uint8_t { Idle, Address, Data };
    State state_ = State::Idle;
    std::uint8_t address_ = 0;
};

} // namespace i2csim
