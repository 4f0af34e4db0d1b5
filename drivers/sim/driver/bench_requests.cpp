/*
 * Carries out one batch of bench requests, walking every device slot and working on the expander
 * address that slot stands for.
 */
#include "driver/bench_requests.h"

namespace i2csim {

void applyBenchRequests(const shared::StatePublisher::Requests& requests, i2csim::Bus& bus)
{
    for (std::size_t slot = 0; slot < shared::kDeviceSlots; ++slot) {
        const std::uint8_t address = shared::addressOfSlot(slot);
        // An empty optional means no request. Outside levels come after presence, so they also
        // reach a device added in the same batch.
        if (const auto present = requests.presence[slot]) {
            if (*present) {
                bus.addDevice({.address = address});
            } else {
                bus.removeDevice(address);
            }
        }
        if (const auto levels = requests.outside[slot]) {
            if (auto* device = bus.device(address)) device->setOutside(*levels);
        }
    }
}

} // namespace i2csim
