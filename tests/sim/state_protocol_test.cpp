// The two sides of the region's protocol in one process, without the driver.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "paced_writer.h"
#include "shared/shared_layout.h"
#include "shared/state_publisher.h"
#include "shared/state_reader.h"

namespace {

using namespace i2csim::shared;
using i2csim::LineChange;

// Every field of snapshot n follows from n, so a mix of two is seen.
BusSnapshot numbered(std::uint64_t n)
{
    // Bits 0 to 3 of n set the four line flags and starts is n itself, so any snapshot names the n
    // it should wholly equal.
    BusSnapshot bus{.scl = (n & 1) != 0, .sda = (n & 2) != 0, .dtr = (n & 4) != 0, .rts = (n & 8) != 0, .starts = n};
    for (std::size_t slot = 0; slot < kDeviceSlots; ++slot) {
        // Presence takes bit slot of n, while latch, outside and pins take different bytes of n,
        // so a copy mixing two numbers differs from numbered of its own starts.
        bus.devices[slot] = {.address = addressOfSlot(slot),
            .present = ((n >> slot) & 1) != 0,
            .latch = static_cast<std::uint8_t>(n),
            .outside = static_cast<std::uint8_t>(n >> 8),
            .pins = static_cast<std::uint8_t>(~n)};
    }
    return bus;
}

LineChange numberedChange(std::uint64_t n)
{
    // Time is n + 1, so times rise with n and none is zero.
    return {.timeNs = static_cast<std::int64_t>(n) + 1, .scl = (n & 1) != 0, .sda = (n & 2) != 0};
}

TEST(StateProtocol, SlotsCoverEveryExpanderAddressOnce)
{
    for (std::size_t slot = 0; slot < kDeviceSlots; ++slot) {
        EXPECT_EQ(slotOfAddress(addressOfSlot(slot)), static_cast<int>(slot));
        EXPECT_EQ(slotOfAddress(addressOfSlot(slot) + 1), static_cast<int>(slot)) << "read form";
    }
    // Addresses below, between and above the two expander ranges have no slot.
    for (unsigned address : {0x00u, 0x3Eu, 0x50u, 0x6Eu, 0x80u, 0xFFu})
        EXPECT_EQ(slotOfAddress(address), -1) << address;
    // The largest time below 2 to the 62 survives packing along with both line flags.
    EXPECT_EQ(unpackChange(packChange({.timeNs = (1LL << 62) - 1, .scl = false, .sda = true})),
        (LineChange{.timeNs = (1LL << 62) - 1, .scl = false, .sda = true}));
}

TEST(StateProtocol, ConcurrentReaderSeesWholeSnapshotsAndAnUnbrokenRing)
{
    auto region = std::make_unique<Region>();
    StatePublisher publisher(*region);
    const StateReader reader(*region);
    publisher.publish(numbered(0));
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        for (std::uint64_t n = 0; n < 10'000'000 && !stop; ++n) {
            publisher.recordChange(numberedChange(n));
            publisher.publish(numbered(n + 1));
            paceWriter();
        }
        stop = true;
    });
    std::string broken;
    int snapshots = 0;
    while (!stop && broken.empty() && snapshots < 200'000) {
        const auto bus = reader.snapshot();
        if (!bus) continue;
        ++snapshots;
        // The writer pairs recordChange n with publish of n + 1, so a whole snapshot with starts k
        // also counts k changes.
        BusSnapshot expected = numbered(bus->starts);
        expected.lineChanges = bus->starts;
        if (*bus != expected) broken = "snapshot " + std::to_string(bus->starts) + " is mixed";
        // The ring is checked on one snapshot in a hundred only, so the loop mostly exercises
        // snapshot copies.
        if (snapshots % 100) continue;
        // The kept changes are the newest ones before the end, in order.
        const auto ring = reader.changes(*bus);
        // The ring ends at the snapshot's count, so its first entry is change lineChanges minus
        // its size.
        const std::uint64_t first = bus->lineChanges - ring.size();
        for (std::size_t i = 0; i < ring.size() && broken.empty(); ++i) {
            if (ring[i] != numberedChange(first + i)) broken = "ring entry " + std::to_string(first + i);
        }
    }
    stop = true;
    writer.join();
    EXPECT_EQ(broken, "");
    // Reaching 200000 snapshots proves the reader ran while the writer was still publishing.
    EXPECT_EQ(snapshots, 200'000) << "the writer ended first";
}

TEST(StateProtocol, RingKeepsTheNewestChangesAndDropsOverwrittenOnes)
{
    auto region = std::make_unique<Region>();
    StatePublisher publisher(*region);
    const StateReader reader(*region);
    // With nothing recorded, the empty range 0 to 0 gives nothing.
    EXPECT_TRUE(reader.changes(0, 0).empty());
    std::vector<LineChange> ten;
    for (std::uint64_t n = 0; n < 10; ++n) {
        publisher.recordChange(numberedChange(n));
        ten.push_back(numberedChange(n));
    }
    EXPECT_EQ(reader.changes(0, 10), ten);
    EXPECT_EQ(reader.changes(0, 4).size(), 4u);

    for (std::uint64_t n = 10; n < kRingSize + 4; ++n) publisher.recordChange(numberedChange(n));
    // Asked up to 4000 after the writer had gone on to 4100: 0..3 are gone.
    const auto kept = reader.changes(0, 4000);
    // 4100 changes into a 4096-entry ring overwrite 0 to 3, so asking up to 4000 returns 4 to
    // 3999, which is 3996 entries.
    ASSERT_EQ(kept.size(), 3996u);
    EXPECT_EQ(kept.front(), numberedChange(4));
    EXPECT_EQ(kept.back(), numberedChange(3999));
    const auto newest = reader.changes(0, kRingSize + 4);
    ASSERT_EQ(newest.size(), kRingSize);
    EXPECT_EQ(newest.front(), numberedChange(4));
    EXPECT_EQ(newest.back(), numberedChange(kRingSize + 3));
}

TEST(StateProtocol, RequestsAreTakenOnceAndEarlierOnesNotAtAll)
{
    auto region = std::make_unique<Region>();
    StateReader bench(*region);
    bench.requestOutside(0x42, 0x11); // before the driver came: meant for another
    StatePublisher driver(*region);
    // A request written before the publisher existed is not taken.
    EXPECT_FALSE(driver.takeRequests().has_value());

    bench.requestOutside(0x43, 0x0F);
    bench.requestPresence(0x7E, true);
    bench.requestPresence(0x40, false);
    bench.requestPresence(0x52, true); // no expander: dropped
    const auto taken = driver.takeRequests();
    ASSERT_TRUE(taken.has_value());
    for (std::size_t slot = 0; slot < kDeviceSlots; ++slot) {
        const int address = addressOfSlot(slot);
        // 0x43 is the read form of 0x42, so its levels land in 0x42's slot.
        EXPECT_EQ(taken->outside[slot], address == 0x42 ? std::optional<std::uint8_t>(0x0F) : std::nullopt) << address;
        const auto presence = address == 0x7E ? std::optional(true)
            : address == 0x40                 ? std::optional(false)
                                              : std::nullopt;
        EXPECT_EQ(taken->presence[slot], presence) << address;
    }
    // A second take with no new request gives nothing, so each request is taken once.
    EXPECT_FALSE(driver.takeRequests().has_value());

    bench.requestOutside(0x42, 0x0F); // the same levels again still count
    // Levels equal to the last taken ones are taken again rather than skipped.
    const auto again = driver.takeRequests();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->outside[slotOfAddress(0x42)], std::optional<std::uint8_t>(0x0F));
}

} // namespace
