#pragma once

#include "core/bus.h"
#include "shared/state_publisher.h"

namespace i2csim {

// Carries out what the bench asked for: presence first (a new device starts
// with latch 0xFF and nothing pulled), then the outside levels of the device
// there. Every value is fine: the slots name only expander addresses.
void applyBenchRequests(const i2csim::shared::StatePublisher::Requests& requests, i2csim::Bus& bus);

} // namespace i2csim
