/*
 * Writes the driver's side of the shared region. Both publish calls copy state into the bus block
 * under a sequence lock: odd while writing, even once done. recordChange writes ring entries that
 * each carry their own sequence, and takeRequests polls the bench's request words. The owner pid
 * and first change number are read once at construction. changes_ starts at the region's
 * lineChanges, so ring numbering continues across owners. Requests already in the region are
 * recorded as seen.
 */
#include "shared/state_publisher.h"

namespace i2csim::shared {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

} // namespace

StatePublisher::StatePublisher(Region& region)
    : region_(region),
      ownerPid_(region.ownerPid.load(relaxed)),
      firstChange_(region.bus.lineChanges.load(relaxed)),
      changes_(firstChange_),
      seenGeneration_(region.requests.generation.load(std::memory_order_acquire))
{
    for (std::size_t slot = 0; slot < kDeviceSlots; ++slot) {
        seenOutside_[slot] = region.requests.outside[slot].load(relaxed);
        seenPresence_[slot] = region.requests.presence[slot].load(relaxed);
    }
}

void StatePublisher::publish(const BusSnapshot& snapshot)
{
    SharedBus& bus = region_.bus;
    // Example: sequence 6 becomes 7 while the fields are written and 8 afterwards; a reader that
    // saw 7, or a value other than its first, retries.
    const std::uint32_t sequence = bus.sequence.load(relaxed);
    bus.sequence.store(sequence + 1, relaxed);
    // The release fence keeps the odd sequence store ordered before the field stores, so a reader
    // that sees any new field also sees the sequence moved.
    std::atomic_thread_fence(std::memory_order_release);
    bus.scl.store(snapshot.scl, relaxed);
    bus.sda.store(snapshot.sda, relaxed);
    bus.dtr.store(snapshot.dtr, relaxed);
    bus.rts.store(snapshot.rts, relaxed);
    bus.ownerPid.store(ownerPid_, relaxed);
    bus.starts.store(snapshot.starts, relaxed);
    bus.firstChange.store(firstChange_, relaxed);
    // Readers learn of ring entries only through this count, so changes recorded since the last
    // publish stay unannounced until the next one.
    bus.lineChanges.store(changes_, relaxed);
    for (std::size_t slot = 0; slot < kDeviceSlots; ++slot) {
        const DeviceSnapshot& device = snapshot.devices[slot];
        SharedDevice& shared = bus.devices[slot];
        // The address comes from the slot table; the snapshot's address field is not used.
        shared.address.store(addressOfSlot(slot), relaxed);
        shared.present.store(device.present, relaxed);
        shared.latch.store(device.latch, relaxed);
        shared.outside.store(device.outside, relaxed);
        shared.pins.store(device.pins, relaxed);
    }
    bus.sequence.store(sequence + 2, std::memory_order_release);
}

void StatePublisher::publishAdapter(std::string_view text)
{
    SharedBus& bus = region_.bus;
    const std::uint32_t sequence = bus.sequence.load(relaxed);
    bus.sequence.store(sequence + 1, relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (std::size_t i = 0; i < kAdapterTextSize; ++i)
        bus.adapter[i].store(i + 1 < kAdapterTextSize && i < text.size() ? text[i] : '\0', relaxed);
    bus.sequence.store(sequence + 2, std::memory_order_release);
}

void StatePublisher::recordChange(const LineChange& change)
{
    // Example: with changes_ = 4097 the entry goes to slot 1 with sequence 8195 while written and
    // 8196 once whole, replacing change 1, whose whole sequence was 4.
    SharedChange& entry = region_.ring[changes_ % kRingSize];
    entry.sequence.store(2 * changes_ + 1, relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    entry.packed.store(packChange(change), relaxed);
    entry.sequence.store(2 * changes_ + 2, std::memory_order_release);
    ++changes_;
}

std::optional<StatePublisher::Requests> StatePublisher::takeRequests()
{
    const std::uint32_t generation = region_.requests.generation.load(std::memory_order_acquire);
    // One load of the generation saves scanning every slot when the bench asked nothing.
    if (generation == seenGeneration_) return std::nullopt;
    seenGeneration_ = generation;
    Requests requests;
    for (std::size_t slot = 0; slot < kDeviceSlots; ++slot) {
        const std::uint32_t outside = region_.requests.outside[slot].load(relaxed);
        // Whole words are compared, serial included, so a repeated request for the same levels
        // still counts as new; only the low byte is applied.
        if (outside != seenOutside_[slot]) requests.outside[slot] = static_cast<std::uint8_t>(outside);
        seenOutside_[slot] = outside;
        const std::uint32_t presence = region_.requests.presence[slot].load(relaxed);
        // A nonzero low byte asks to add the device, zero to remove it.
        if (presence != seenPresence_[slot]) requests.presence[slot] = (presence & 0xFF) != 0;
        seenPresence_[slot] = presence;
    }
    return requests;
}

} // namespace i2csim::shared
