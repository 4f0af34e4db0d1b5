// The driver's state in the shared region, as the bench reads and changes it.
#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "bus_lines.h"
#include "captured_stderr.h"
#include "line_recording.h"
#include "paced_writer.h"
#include "planted_region.h"
#include "port_driver_fixture.h"
#include "shared/shared_region.h"
#include "shared/state_reader.h"
#include "sim_variables.h"

namespace {

using i2csim::LineChange;
using i2csim::shared::BusSnapshot;
using i2csim::shared::DeviceSnapshot;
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

    ASSERT_EQ(program.WriteCycle(0x40, 0x5A), (i2cbus::WriteResult{0, 0}));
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

// The bench names the simulated adapter from the region; the driver writes
// it when it takes the region over, and anew after SimReset.
TEST_F(SharedRegionTest, TheSimulatedAdapterIsNamedInTheRegion)
{
    EXPECT_STREQ(snapshot().adapter.data(), "direct");
    setenv(i2csim::kAdapterVariable, "lag:16", 1);
    reset();
    EXPECT_STREQ(snapshot().adapter.data(), "lag:16");
    setenv(i2csim::kAdapterVariable, "no-pullup", 1);
    reset();
    raw.release();
    EXPECT_STREQ(snapshot().adapter.data(), "no-pullup");
}

TEST_F(SharedRegionTest, PinPulledLowFromOutsideIsReadBack)
{
    program.WriteCycle(0x70, 0xF3);
    reader->requestOutside(0x70, 0x3C);
    // Taken at the next line call, which this read cycle's first one is.
    EXPECT_EQ(program.ReadCycle(0x70), (i2cbus::ReadResult{0, "00110000", 0x30}));
    EXPECT_EQ(device(snapshot(), 0x70),
        (DeviceSnapshot{.address = 0x70, .present = true, .latch = 0xF3, .outside = 0x3C, .pins = 0x30}));
    EXPECT_EQ(outputLatch(0x70), 0xF3);

    reader->requestOutside(0x70, 0xFF);
    reader->requestOutside(0x71, 0x0F); // the read form names the same device; the later request counts
    EXPECT_EQ(program.ReadCycle(0x70).bits, "00000011");
}

TEST_F(SharedRegionTest, AddAndRemoveRequestsTakeEffectAtTheNextLineCall)
{
    reader->requestPresence(0x7E, true);
    reader->requestPresence(0x40, false);
    reader->requestPresence(0x50, true); // no expander's address: nothing
    EXPECT_FALSE(device(snapshot(), 0x7E).present) << "before any line call";

    EXPECT_EQ(program.WriteCycle(0x7E, 0x81), (i2cbus::WriteResult{0, 0}));
    EXPECT_EQ(program.WriteCycle(0x40, 0x81), (i2cbus::WriteResult{10, 10}));
    const BusSnapshot bus = snapshot();
    EXPECT_EQ(device(bus, 0x7E), (DeviceSnapshot{.address = 0x7E, .present = true, .latch = 0x81, .pins = 0x81}));
    EXPECT_FALSE(device(bus, 0x40).present);
    EXPECT_EQ(outputLatch(0x40), -1);

    reader->requestPresence(0x40, true);
    EXPECT_EQ(program.ReadCycle(0x40), (i2cbus::ReadResult{0, "11111111", 0xFF})) << "a fresh device";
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

TEST_F(SharedRegionTest, ObjectCutShortUnderTheDriverEndsTheRegionNotTheProgram)
{
    ASSERT_EQ(program.WriteCycle(0x40, 0x11), (i2cbus::WriteResult{0, 0}));
    {
        const int fd = shm_open(name.c_str(), O_RDWR, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 0), 0);
        close(fd);
    }
    CapturedStderr captured;
    const auto first = program.WriteCycle(0x40, 0x22);
    const auto second = program.WriteCycle(0x70, 0x33);
    const std::string message = captured.text();
    EXPECT_EQ(first, (i2cbus::WriteResult{0, 0}));
    EXPECT_EQ(second, (i2cbus::WriteResult{0, 0}));
    EXPECT_EQ(outputLatch(0x40), 0x22) << "no request was read from the lost pages";
    EXPECT_EQ(outputLatch(0x70), 0x33);
    EXPECT_EQ(
        message, "i2csim: shared state lost I2CBUS_SIM_SHM=\"" + name + "\": another process cut the object short\n");
    // The bench's side of it survives too, on zeros.
    EXPECT_EQ(snapshot().starts, 0u);
    EXPECT_TRUE(view.lost());
}

class RegionProblemTest : public PortDriverTest {
protected:
    void TearDown() override
    {
        PortDriverTest::TearDown();
        shm_unlink(name.c_str());
    }
    std::string resetAndCaptureStderr()
    {
        CapturedStderr captured;
        reset();
        return captured.text();
    }
    std::string useRegion()
    {
        setenv("I2CBUS_SIM_SHM", name.c_str(), 1);
        return resetAndCaptureStderr();
    }
    void expectBusWorks()
    {
        raw.release();
        EXPECT_EQ(program.WriteCycle(0x70, 0x12), (i2cbus::WriteResult{0, 0}));
        EXPECT_EQ(outputLatch(0x70), 0x12);
    }

    const std::string name = "/i2csim-test-problem-" + std::to_string(getpid());
};

TEST_F(RegionProblemTest, RegionInUseOrUnmakeableIsReportedOnceAndTheBusWorksOn)
{
    // Held by a driver that is not this one: its lock counts, and the pid it recorded names it.
    {
        i2csim::shared::MappedRegion other;
        std::string problem;
        ASSERT_TRUE(other.own(name, problem)) << problem;
        other.get()->ownerPid.store(getppid());
        const std::string message = useRegion();
        EXPECT_NE(message.find("in use by process " + std::to_string(getppid())), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        EXPECT_EQ(resetAndCaptureStderr(), "") << "said once already";
    }
    setenv("I2CBUS_SIM_SHM", "/no/such/folder", 1);
    EXPECT_EQ(
        resetAndCaptureStderr(), "i2csim: no shared state I2CBUS_SIM_SHM=\"/no/such/folder\": Invalid argument\n");
    EXPECT_EQ(resetAndCaptureStderr(), "");
    expectBusWorks();
}

TEST_F(RegionProblemTest, NewRegionIsThisUsersAloneWhateverTheUmask)
{
    const mode_t before = umask(0277);
    const std::string message = useRegion();
    umask(before);
    EXPECT_EQ(message, "");
    const int fd = shm_open(name.c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    struct stat status {};
    ASSERT_EQ(fstat(fd, &status), 0);
    close(fd);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_EQ(status.st_size, static_cast<off_t>(sizeof(i2csim::shared::Region)));
}

// A recorded owner that holds no lock is no driver: pid 1 lives, -1 is no
// process at all; neither keeps the user out.
class StaleOwnerTest : public RegionProblemTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(StaleOwnerTest, IsTakenOver)
{
    {
        i2csim::shared::MappedRegion earlier;
        std::string problem;
        ASSERT_TRUE(earlier.own(name, problem)) << problem;
    }
    i2csim::shared::MappedRegion view;
    std::string problem;
    ASSERT_TRUE(view.attach(name, problem)) << problem;
    view.get()->ownerPid.store(GetParam());
    EXPECT_EQ(useRegion(), "");
    EXPECT_EQ(view.get()->ownerPid.load(), getpid());
    expectBusWorks();
}

INSTANTIATE_TEST_SUITE_P(RecordedPid, StaleOwnerTest, ::testing::Values(1, -1),
    [](const auto& info) { return info.param < 0 ? std::string("Minus1") : "Pid" + std::to_string(info.param); });

class PlantedRegionTest : public RegionProblemTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedRegionTest, DriverRefusesItWithOneLineAndWorksOn)
{
    if (GetParam().otherUser && geteuid() != 0) GTEST_SKIP() << "only root can give an object to another user";
    ASSERT_EQ(plantRegion(name, GetParam()), "");
    const std::string message = useRegion();
    const std::string start = "i2csim: no shared state I2CBUS_SIM_SHM=\"" + name + "\": ";
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    expectBusWorks();
    EXPECT_TRUE(plantedUntouched(name, GetParam())) << "the driver wrote into it";

    i2csim::shared::MappedRegion bench;
    std::string problem;
    EXPECT_FALSE(bench.attach(name, problem));
    // An empty object is one a driver is still making: a reader waits for it.
    if (GetParam().size > 0) {
        EXPECT_NE(problem.find(GetParam().reason), std::string::npos) << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Refused, PlantedRegionTest, ::testing::ValuesIn(kPlantedRegions), PlantedName());

} // namespace

// A region of another layout (an older or newer build of the driver) is not
// read as ours: a reader waits, and the driver clears it whole and makes it
// its own.
TEST_F(RegionProblemTest, RegionOfAnotherLayoutIsNotReadAndIsMadeAfresh)
{
    {
        i2csim::shared::MappedRegion earlier;
        std::string problem;
        ASSERT_TRUE(earlier.own(name, problem)) << problem;
        earlier.get()->version.store(i2csim::shared::kLayoutVersion + 1);
        earlier.get()->bus.starts.store(4711);
    }
    i2csim::shared::MappedRegion bench;
    std::string problem;
    EXPECT_FALSE(bench.attach(name, problem));
    EXPECT_EQ(problem, "") << "a region of another layout is awaited, not refused";

    EXPECT_EQ(useRegion(), "");
    ASSERT_TRUE(bench.attach(name, problem)) << problem;
    EXPECT_EQ(bench.get()->version.load(), i2csim::shared::kLayoutVersion);
    EXPECT_EQ(bench.get()->bus.starts.load(), 0u) << "the other layout's bytes were kept";
}

// A name that another user took first keeps this one out for good: the
// refusal says whose object it is and what to do.
struct TakenName {
    const char* name;
    bool link;
    const char* error;
};

class TakenNameTest : public RegionProblemTest, public ::testing::WithParamInterface<TakenName> {};

TEST_P(TakenNameTest, RefusalSaysWhoseItIsAndWhatToDo)
{
    const std::string path = "/dev/shm" + name;
    // The driver under test runs as another user than the object's: as
    // nobody when the test runs as root, else as this user against a link.
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const bool root = geteuid() == 0;
    if (GetParam().link) {
        ASSERT_EQ(symlink("/dev/null", path.c_str()), 0);
        if (root) {
            ASSERT_EQ(lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
    } else {
        if (!root) GTEST_SKIP() << "only root can make an object that another user cannot open";
        const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
    }
    const uid_t owner = GetParam().link && root ? nobody->pw_uid : geteuid();
    const passwd* user = getpwuid(owner);
    const std::string expected = std::string(GetParam().error) + ": " + path + " is "
        + (GetParam().link ? "a symbolic link" : "an object") + " of user " + std::to_string(owner) + " ("
        + user->pw_name + "); set I2CBUS_SIM_SHM to a name of your own";

    // The driver's and the bench's refusal, from a process of the other user.
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(answer[0]);
        if (root && !GetParam().link && setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0) _exit(1);
        i2csim::shared::MappedRegion region;
        std::string owned, attached;
        region.own(name, owned);
        region.attach(name, attached);
        const std::string both = owned + "\n" + attached + "\n";
        _exit(write(answer[1], both.data(), both.size()) == static_cast<ssize_t>(both.size()) ? 0 : 1);
    }
    close(answer[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(answer[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    unlink(path.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(said, expected + "\n" + expected + "\n");
}

INSTANTIATE_TEST_SUITE_P(Planted, TakenNameTest,
    ::testing::Values(
        TakenName{"Link", true, "Too many levels of symbolic links"}, TakenName{"Object", false, "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });
