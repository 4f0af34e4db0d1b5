// The driver's state in the shared region, as the bench reads and changes it.
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "bus_lines.h"
#include "line_recording.h"
#include "paced_writer.h"
#include "port_driver_fixture.h"
#include "shared/shared_region.h"
#include "shared/state_reader.h"
#include "sim_variables.h"

namespace {

using i2csim::shared::BusSnapshot;
using i2csim::shared::DeviceSnapshot;
using i2csim::shared::LineChange;
using i2csim::shared::slotOfAddress;

class SharedRegionTest : public PortDriverTest {
protected:
    void SetUp() override
    {
        PortDriverTest::SetUp();
        setenv(i2csim::kRegionVariable, name.c_str(), 1);
        reset();
        std::string problem;
        ASSERT_TRUE(view.attach(name, problem)) << problem;
        reader.emplace(*view.get());
        raw.release();
    }
    void TearDown() override
    {
        view.unmap();
        PortDriverTest::TearDown();
        shm_unlink(name.c_str());
    }

    BusSnapshot snapshot()
    {
        const auto copy = reader->snapshot();
        EXPECT_TRUE(copy.has_value());
        return copy.value_or(BusSnapshot{});
    }
    static DeviceSnapshot device(const BusSnapshot& bus, int address) { return bus.devices[slotOfAddress(address)]; }

    const std::string name = "/i2csim-test-" + std::to_string(getpid());
    i2csim::shared::MappedRegion view;
    std::optional<i2csim::shared::StateReader> reader;
};

TEST_F(SharedRegionTest, WriteCycleShowsInLatchPinsCounterAndRing)
{
    const BusSnapshot before = snapshot();
    EXPECT_EQ(reader->ownerPid(), getpid());
    EXPECT_EQ(device(before, 0x40), (DeviceSnapshot{.address = 0x40, .present = true}));
    EXPECT_FALSE(device(before, 0x42).present);

    ASSERT_EQ(program.WriteCycle(0x40, 0x5A), (TWriteResult{0, 0}));
    const BusSnapshot after = snapshot();
    EXPECT_EQ(device(after, 0x40), (DeviceSnapshot{.address = 0x40, .present = true, .latch = 0x5A, .pins = 0x5A}));
    EXPECT_EQ(device(after, 0x70), (DeviceSnapshot{.address = 0x70, .present = true}));
    EXPECT_EQ(after.starts, before.starts + 1);
    EXPECT_TRUE(after.scl && after.sda && after.dtr && after.rts);

    // The same cycle on a core bus of its own gives the changes to expect.
    i2csim::Bus bus(std::vector<i2csim::DeviceSetup>{{.address = 0x40}, {.address = 0x70}});
    LineRecording expected(bus);
    BusLines coreLines(bus);
    ProgramEngine(coreLines).WriteCycle(0x40, 0x5A);

    auto ring = reader->changes(after);
    ASSERT_GE(ring.size(), after.lineChanges - before.lineChanges);
    ring.erase(ring.begin(), ring.end() - static_cast<long>(after.lineChanges - before.lineChanges));
    ASSERT_EQ(ring.size(), expected.changes.size() - 1);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        EXPECT_EQ(ring[i].scl, expected.changes[i + 1].scl) << "change " << i;
        EXPECT_EQ(ring[i].sda, expected.changes[i + 1].sda) << "change " << i;
        if (i > 0) {
            EXPECT_GT(ring[i].timeNs, ring[i - 1].timeNs) << "change " << i;
        }
    }
}

TEST_F(SharedRegionTest, PinPulledLowFromOutsideIsReadBack)
{
    program.WriteCycle(0x70, 0xF3);
    reader->requestOutside(0x70, 0x3C);
    // Taken at the next line call, which this read cycle's first one is.
    EXPECT_EQ(program.ReadCycle(0x70), (TReadResult{0, "00110000", 0x30}));
    EXPECT_EQ(device(snapshot(), 0x70),
        (DeviceSnapshot{.address = 0x70, .present = true, .latch = 0xF3, .outside = 0x3C, .pins = 0x30}));
    EXPECT_EQ(outputLatch(0x70), 0xF3);

    reader->requestOutside(0x70, 0xFF);
    reader->requestOutside(0x71, 0x0F); // the read form names the same device; the later request counts
    EXPECT_EQ(program.ReadCycle(0x70).Bits, "00000011");
}

TEST_F(SharedRegionTest, AddAndRemoveRequestsTakeEffectAtTheNextLineCall)
{
    reader->requestPresence(0x7E, true);
    reader->requestPresence(0x40, false);
    reader->requestPresence(0x50, true); // no expander's address: nothing
    EXPECT_FALSE(device(snapshot(), 0x7E).present) << "before any line call";

    EXPECT_EQ(program.WriteCycle(0x7E, 0x81), (TWriteResult{0, 0}));
    EXPECT_EQ(program.WriteCycle(0x40, 0x81), (TWriteResult{10, 10}));
    const BusSnapshot bus = snapshot();
    EXPECT_EQ(device(bus, 0x7E), (DeviceSnapshot{.address = 0x7E, .present = true, .latch = 0x81, .pins = 0x81}));
    EXPECT_FALSE(device(bus, 0x40).present);
    EXPECT_EQ(outputLatch(0x40), -1);

    reader->requestPresence(0x40, true);
    EXPECT_EQ(program.ReadCycle(0x40), (TReadResult{0, "11111111", 0xFF})) << "a fresh device";
}

TEST_F(SharedRegionTest, RemovingADeviceWhileItAcknowledgesReleasesTheDataLine)
{
    raw.start();
    raw.sendBits(0x40, 8);
    lines.rts(0);
    lines.dtr(1);
    ASSERT_EQ(dsr(), 0);
    reader->requestPresence(0x40, false);
    EXPECT_EQ(dsr(), 1);
    EXPECT_TRUE(snapshot().sda);
}

// One call at a time in the middle of a cycle: a driver that published
// before the call instead of after it would show the state one call late.
TEST_F(SharedRegionTest, EachLineCallShowsItsOwnOutcome)
{
    raw.start();
    raw.sendBits(0x40, 7);
    lines.dtr(0);
    EXPECT_FALSE(snapshot().dtr);
    lines.rts(1);
    const BusSnapshot clockHigh = snapshot();
    EXPECT_TRUE(clockHigh.rts && clockHigh.scl);
    EXPECT_FALSE(clockHigh.sda);
    setInputs(0x40, 0x0F);
    EXPECT_EQ(device(snapshot(), 0x40).outside, 0x0F);
}

TEST_F(SharedRegionTest, ReaderNeverSeesATornSnapshot)
{
    struct PacedLines final : LineAccess {
        void dtr(int level) override { lines.dtr(level), paceWriter(); }
        void rts(int level) override { lines.rts(level), paceWriter(); }
        int dsr() override { return lines.dsr(); }
        DllLines lines;
    } paced;
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        ProgramEngine writing(paced);
        for (int i = 0; i < 200'000 && !stop; ++i) writing.WriteCycle(0x40, i % 2 ? 0x0F : 0xF0);
        stop = true;
    });
    // Until the latch has been seen to change often, or the writer gave up.
    int latchChanges = 0;
    std::uint8_t lastLatch = 0xFF;
    std::string torn;
    while (!stop && torn.empty()) {
        const auto bus = reader->snapshot();
        if (!bus) continue;
        const DeviceSnapshot d = device(*bus, 0x40);
        // Latch and pins are published together: a torn copy mixes two cycles.
        if (d.pins != (d.latch & d.outside) || !d.present || (d.latch != 0x0F && d.latch != 0xF0 && d.latch != 0xFF)) {
            torn = "latch " + std::to_string(d.latch) + " pins " + std::to_string(d.pins);
        }
        if (d.latch != lastLatch && ++latchChanges == 100) stop = true;
        lastLatch = d.latch;
    }
    stop = true;
    writer.join();
    EXPECT_EQ(torn, "");
    EXPECT_EQ(latchChanges, 100) << "the writer ended before the reader saw it work";
}

class RegionProblemTest : public PortDriverTest {
protected:
    std::string resetAndCaptureStderr()
    {
        ::testing::internal::CaptureStderr();
        reset();
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(RegionProblemTest, RegionInUseOrUnmakeableIsReportedOnceAndTheBusWorksOn)
{
    // Owned by a living process that is not this one.
    const std::string name = "/i2csim-test-owned-" + std::to_string(getpid());
    {
        i2csim::shared::MappedRegion other;
        std::string problem;
        ASSERT_TRUE(other.own(name, problem)) << problem;
        other.get()->ownerPid.store(getppid());
        setenv(i2csim::kRegionVariable, name.c_str(), 1);
        const std::string message = resetAndCaptureStderr();
        EXPECT_NE(message.find("in use by process " + std::to_string(getppid())), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
    shm_unlink(name.c_str());

    setenv(i2csim::kRegionVariable, "/no/such/folder", 1);
    EXPECT_EQ(resetAndCaptureStderr(), "") << "said once already";
    raw.release();
    EXPECT_EQ(program.WriteCycle(0x70, 0x12), (TWriteResult{0, 0}));
    EXPECT_EQ(outputLatch(0x70), 0x12);
}

} // namespace
