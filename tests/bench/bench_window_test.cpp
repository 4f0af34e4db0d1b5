// The bench window on a region that the test owns and writes as the driver
// would, on Qt's offscreen platform.
#include "bench_window.h"
#include "captured_stderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <spawn.h>

#include <fstream>
#include <sstream>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "file_text.h"
#include "planted_region.h"
#include "recorded_cycles.h"
#include "shared/monotonic_clock.h"
#include "shared/state_publisher.h"
#include "wait_bound.h"

// Handed to posix_spawn, so a spawned bench gets the I2CBUS_SIM_SHM value that setenv puts in this
// process just before.
extern char** environ;

namespace {

using namespace i2csim::shared;
using bench::BenchWindow;
using bench::DeviceRow;
using bench::Led;
using bench::TimingDiagramView;

// The test plays the driver: it owns the shared region under its name and publishes through a
// StatePublisher, while the window is built on that name before any region exists, so every test
// starts with a waiting window.
class BenchWindowTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the window still exists while the publisher is
    // dropped, the mapping goes and the name is unlinked; the unlink matters because every test in
    // this process uses the same name and must not find the last one's object.
    ~BenchWindowTest() override
    {
        driver.reset();
        region.unmap();
        shm_unlink(name.c_str());
    }

    void makeRegion()
    {
        std::string problem;
        ASSERT_TRUE(region.own(name, problem)) << problem;
        // The publisher writes into the mapped region, so it has to be reset before the region is
        // unmapped, the order each test and the destructor keep.
        driver.emplace(*region.get());
    }

    // A write cycle as the driver records it, made whole by the next START:
    // no rest can end it.
    void recordWriteCycle(int address, int value)
    {
        RecordedBus recorded;
        recorded.program.WriteCycle(address, value);
        recorded.lines.dtr(0);
        // Shifts the recorded times, which count from the recording's own start, to the present on
        // the monotonic clock.
        const std::int64_t now = monotonicNs();
        for (const auto& change : recorded.recording.changes) {
            driver->recordChange({.timeNs = now + change.timeNs, .scl = change.scl, .sda = change.sda});
        }
    }

    // The window keeps a row for each slot, shown or hidden (the first test looks up every slot's
    // address); null only for an address with no row.
    DeviceRow* row(int address)
    {
        for (auto* row : window.findChildren<DeviceRow*>()) {
            if (row->address() == address) return row;
        }
        return nullptr;
    }
    // One character per Led in the row's child order, 1 for lit; with P7 first, 0x81 reads
    // "10000001" and 0x0F reads "00001111".
    std::string litPins(int address)
    {
        std::string lit;
        for (auto* led : row(address)->findChildren<Led*>()) lit += led->isLit() ? "1" : "0";
        return lit;
    }
    // Whether the diagram is drawn as with nothing to show.
    bool diagramBlank()
    {
        auto* shown = window.findChild<QWidget*>("diagram");
        TimingDiagramView blank;
        blank.resize(shown->size());
        const auto picture
            = [](QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        return picture(shown) == picture(&blank);
    }
    QGroupBox* box(const QString& title)
    {
        for (auto* box : window.findChildren<QGroupBox*>()) {
            if (box->title() == title) return box;
        }
        return nullptr;
    }
    QString text(const char* label) { return window.findChild<QLabel*>(label)->text(); }
    // Polls with the event loop running, for at most kWaitBoundMs, since the window takes up the
    // region's state only as its events run, not when publish returns.
    bool shows(const char* label, const QString& part)
    {
        return QTest::qWaitFor([&] { return text(label).contains(part); }, kWaitBoundMs);
    }

    // Made from the pid, so test processes running side by side do not share an object.
    const std::string name = "/i2cbench-test-" + std::to_string(getpid());
    MappedRegion region;
    std::optional<StatePublisher> driver;
    // Declared last, so it is built after the name it takes and destroyed before the publisher and
    // region.
    BenchWindow window{name};
};

TEST_F(BenchWindowTest, WaitsForTheRegionThenShowsThePresentDevicesAndTheirPins)
{
    // No object exists yet, so the status waits and names the region it waits for.
    EXPECT_TRUE(text("status").startsWith("Waiting for the simulated bus (" + QString::fromStdString(name)));
    makeRegion();
    BusSnapshot bus;
    // Only two slots are present, so every other row must be hidden; 0x7E's pins follow its
    // outside 0x0F rather than its latch 0xFF.
    bus.devices[slotOfAddress(0x40)] = {.address = 0x40, .present = true, .latch = 0x81, .pins = 0x81};
    bus.devices[slotOfAddress(0x7E)] = {.address = 0x7E, .present = true, .latch = 0xFF, .outside = 0x0F, .pins = 0x0F};
    bus.starts = 7;
    driver->publish(bus);

    ASSERT_TRUE(shows("status", "7 cycles")) << text("status").toStdString();
    // The status names the process recorded as the region's owner, here this one, since makeRegion
    // owned it.
    EXPECT_TRUE(text("status").contains(QString("process %1").arg(getpid())));
    EXPECT_EQ(litPins(0x40), "10000001") << "P7 first";
    EXPECT_EQ(litPins(0x7E), "00001111");
    for (std::size_t slot = 0; slot < kDeviceSlots; ++slot) {
        const int address = addressOfSlot(slot);
        EXPECT_EQ(row(address)->isHidden(), address != 0x40 && address != 0x7E) << address;
    }
}

TEST_F(BenchWindowTest, SwitchesAndButtonsAskTheDriver)
{
    makeRegion();
    BusSnapshot bus;
    bus.devices[slotOfAddress(0x4C)] = {.address = 0x4C, .present = true};
    driver->publish(bus);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !row(0x4C)->isHidden(); }, kWaitBoundMs));

    QToolButton* p3 = nullptr;
    for (auto* button : row(0x4C)->findChildren<QToolButton*>()) {
        if (button->text() == "3") p3 = button;
    }
    ASSERT_NE(p3, nullptr);
    p3->click();
    // The click writes its request into the region at once: the outside for the slot becomes 0xF7,
    // the idle 0xFF with bit 3, P3's, cleared.
    auto taken = driver->takeRequests();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->outside[slotOfAddress(0x4C)], std::optional<std::uint8_t>(0xF7));
    // Shown as asked until the driver has taken it, and then as it is.
    bus.starts = 1;
    driver->publish(bus);
    ASSERT_TRUE(shows("status", " 1 cycles"));
    EXPECT_TRUE(p3->isChecked());
    // Now the published outside matches the request, so the check mark comes from the bus, not
    // from the pending request.
    bus.starts = 2;
    bus.devices[slotOfAddress(0x4C)].outside = 0xF7;
    driver->publish(bus);
    ASSERT_TRUE(shows("status", " 2 cycles"));
    EXPECT_TRUE(p3->isChecked());
    // Once taken, the button follows the published outside: 0xFF has bit 3 set, so P3 shows
    // released.
    bus.starts = 3;
    bus.devices[slotOfAddress(0x4C)].outside = 0xFF; // the outside changed again otherwise
    driver->publish(bus);
    ASSERT_TRUE(shows("status", " 3 cycles"));
    EXPECT_FALSE(p3->isChecked());

    // The only combo box; its items read as type and address, e.g. "PCF8574A 0x7A".
    auto* addresses = window.findChild<QComboBox*>();
    addresses->setCurrentIndex(addresses->findText("PCF8574A 0x7A"));
    for (auto* button : window.findChildren<QPushButton*>()) {
        if (button->text() == "&Add") button->click();
    }
    // The second take holds only what was asked since the first: the presence of 0x7A and nothing
    // for 0x4C.
    taken = driver->takeRequests();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->presence[slotOfAddress(0x7A)], std::optional(true));
    EXPECT_EQ(taken->outside[slotOfAddress(0x4C)], std::nullopt);
}

TEST_F(BenchWindowTest, ShowsTheLastWholeCycleAndTheLastStateAfterTheProgram)
{
    makeRegion();
    recordWriteCycle(0x40, 0x55);
    // An empty snapshot still makes the window look at the ring, where the recorded cycle waits.
    driver->publish({});
    ASSERT_TRUE(shows("cycleSummary", "S 0x40 W ACK 0x55 ACK")) << text("cycleSummary").toStdString();

    // Publisher and mapping go while the object stays: the window must say no program runs and
    // turn off only the devices box, the one whose requests nobody would take.
    driver.reset();
    region.unmap();
    ASSERT_TRUE(shows("status", "No program on the bus"));
    for (auto* box : window.findChildren<QGroupBox*>()) {
        EXPECT_EQ(box->isEnabled(), box->title() != "Simulated devices") << "requests would be dropped";
    }
}

TEST_F(BenchWindowTest, ANewProgramOnTheRegionStartsTheCountAndTheDiagramAfresh)
{
    window.show(); // laid out, so that the diagram is drawn as the user sees it
    // The first program, named by a living process that is not this one.
    makeRegion();
    driver.reset();
    // The parent is alive and is not this process, so storing its pid as owner before a new
    // publisher is made gives a first program distinct from the next.
    const pid_t first = getppid();
    region.get()->ownerPid.store(first);
    driver.emplace(*region.get());
    recordWriteCycle(0x40, 0x55);
    // 179 cycles, so the next program's count of 0 can only come from starting afresh.
    driver->publish({.starts = 179});
    ASSERT_TRUE(shows("cycleSummary", "S 0x40 W ACK 0x55 ACK")) << text("cycleSummary").toStdString();
    EXPECT_FALSE(diagramBlank());
    EXPECT_TRUE(text("status").startsWith(QString("Simulated bus of process %1 (").arg(first)));
    EXPECT_TRUE(text("status").endsWith(", 179 cycles"));

    // The next program takes the region over and has made no cycle yet.
    driver.reset();
    // Owned again under the same name, now with this process's pid as owner: the window has to
    // notice the new owner and drop the count and the drawn cycle of the first.
    region.unmap();
    makeRegion();
    driver->publish({});
    ASSERT_TRUE(shows("status", QString("Simulated bus of process %1 (").arg(getpid())))
        << text("status").toStdString();
    EXPECT_TRUE(text("status").endsWith(", 0 cycles")) << text("status").toStdString();
    EXPECT_EQ(text("cycleSummary").toStdString(), "none yet");
    EXPECT_TRUE(diagramBlank()) << "the earlier program's cycle is still drawn";

    // Its own first cycle is drawn, decoded from its own changes alone.
    recordWriteCycle(0x70, 0x12);
    driver->publish({.starts = 1});
    ASSERT_TRUE(shows("cycleSummary", "S 0x70 W ACK 0x12 ACK")) << text("cycleSummary").toStdString();
    EXPECT_TRUE(text("status").endsWith(", 1 cycles"));
}

TEST_F(BenchWindowTest, TheStatusNamesTheSimulatedAdapter)
{
    makeRegion();
    // The adapter's name is shown in the status before the count.
    driver->publishAdapter("stuck-low");
    driver->publish({.starts = 2});
    ASSERT_TRUE(shows("status", ", adapter stuck-low, 2 cycles")) << text("status").toStdString();
}

// The program killed: its lock is gone at once, its recorded pid stays.
TEST_F(BenchWindowTest, AKilledProgramIsNoLongerShownAsRunning)
{
    // The child owns the region and publishes 5 cycles, then waits in pause until killed, so no
    // destructor or unmap of its own runs before it dies.
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        std::string problem;
        if (!region.own(name, problem)) _exit(1);
        StatePublisher(*region.get()).publish({.starts = 5});
        pause();
        _exit(0);
    }
    ASSERT_TRUE(shows("status", QString("Simulated bus of process %1 (").arg(program))) << text("status").toStdString();
    EXPECT_TRUE(box("Simulated devices")->isEnabled());

    kill(program, SIGKILL);
    // Reaped before looking; the status must then name the dead pid still recorded in the region
    // and keep its count.
    waitpid(program, nullptr, 0);
    ASSERT_TRUE(shows("status", QString("No program on the bus; last state of process %1 (").arg(program)))
        << text("status").toStdString();
    EXPECT_TRUE(text("status").endsWith(", 5 cycles"));
    EXPECT_FALSE(box("Simulated devices")->isEnabled()) << "requests would be dropped";
}

// A real bench beside the one under test, on the same region; its stderr
// goes to a file.
class BenchProcess {
public:
    // The stderr file sits in gtest's temp folder, named from the region name without its leading
    // slash plus a running count, e.g. "i2cbench-test-1234-1.said".
    BenchProcess(const std::string& region, std::vector<std::string> options)
        : said_(::testing::TempDir() + region.substr(1) + "-" + std::to_string(++started) + ".said")
    {
        // Changes this process's environment, which environ hands to the child; the variable stays
        // set afterwards.
        setenv("I2CBUS_SIM_SHM", region.c_str(), 1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Only stderr goes to the file, emptied at each start.
        posix_spawn_file_actions_addopen(&actions, 2, said_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        options.insert(options.begin(), I2CBENCH);
        std::vector<char*> argv;
        for (auto& option : options) argv.push_back(option.data());
        argv.push_back(nullptr);
        // On failure pid_ stays -1, so exitStatus returns -1 and end does nothing.
        if (posix_spawn(&pid_, I2CBENCH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~BenchProcess()
    {
        end();
        std::remove(said_.c_str());
    }
    pid_t pid() const { return pid_; }
    // What it said itself, without Qt's notes.
    std::string said() const
    {
        std::istringstream text(fileText(said_));
        std::string own;
        for (std::string line; std::getline(text, line);) {
            if (line.starts_with("i2cbench: ")) own += line + "\n";
        }
        return own;
    }
    // Its exit status, or -1 while it runs on or when it ended otherwise.
    int exitStatus()
    {
        int status = 0;
        // WNOHANG returns 0 while the bench runs; once reaped, pid_ is -1 and later calls return
        // -1 without waiting again.
        if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return -1;
        pid_ = -1;
        // A bench ended by a signal gives -1, the same as one still running.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void end()
    {
        if (pid_ <= 0) return;
        // SIGTERM and then a blocking wait: end returns only once the process is gone and reaped.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Whether it holds a lock of a process, as the serving bench does.
    bool holdsALock() const
    {
        // Each line of /proc/locks starts with a number, the lock kind, the advisory or mandatory
        // field, the access and the holder's pid; only POSIX locks held by this bench's pid count,
        // and pid_ of -1 matches none.
        std::ifstream locks("/proc/locks");
        for (std::string line; std::getline(locks, line);) {
            std::istringstream fields(line);
            std::string number, kind, advisory, access;
            pid_t holder = 0;
            if (fields >> number >> kind >> advisory >> access >> holder && kind == "POSIX" && holder == pid_) {
                return true;
            }
        }
        return false;
    }

private:
    // Counts benches started in this process, so each gets its own file.
    static inline int started = 0;
    std::string said_;
    pid_t pid_ = -1;
};

TEST_F(BenchWindowTest, ASecondBenchOnlyShowsTheBusOrIsNotStarted)
{
    makeRegion();
    driver->publish({.starts = 1});
    ASSERT_TRUE(shows("status", " 1 cycles"));
    // This process's window serves the region, so each spawned bench names this pid in its line.
    const std::string said = "i2cbench: Another bench (pid " + std::to_string(getpid()) + ") already serves "
        + "I2CBUS_SIM_SHM=\"" + name + "\": ";

    BenchProcess second(name, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second.said().empty(); }, kWaitBoundMs));
    QTest::qWait(200); // said once, not at every look
    EXPECT_EQ(second.said(), said + "this one only shows the bus\n");
    EXPECT_EQ(second.exitStatus(), -1) << "it runs on";

    // With --unless-served the bench says so and exits with status 0 instead of running on.
    BenchProcess notStarted(name, {"--unless-served"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return notStarted.exitStatus() == 0; }, kWaitBoundMs));
    EXPECT_EQ(notStarted.said(), said + "this one is not started\n");
}

TEST_F(BenchWindowTest, TheSecondBenchLeavesTheSwitchesToTheFirstUntilItEnds)
{
    makeRegion();
    BusSnapshot bus;
    bus.devices[slotOfAddress(0x40)] = {.address = 0x40, .present = true};
    driver->publish(bus);
    // The real bench serves first: this one does not look meanwhile.
    BenchProcess first(name, {});
    // usleep blocks the event loop, so this window cannot look at the region and serve it before
    // the spawned bench takes its lock.
    for (int waited = 0; !first.holdsALock() && waited < kWaitBoundMs; waited += 10) usleep(10000);
    ASSERT_TRUE(first.holdsALock());

    // Captured from here on, so it holds the line this window says once it finds the serving
    // bench.
    CapturedStderr captured;
    const QString line
        = QString("Another bench (pid %1) already serves I2CBUS_SIM_SHM=\"%2\": this one only shows the bus")
              .arg(first.pid())
              .arg(QString::fromStdString(name));
    // The wait's result is asserted only after stderr is read and compared, so a failed wait still
    // shows what was said.
    const bool said = shows("readOnly", line);
    QTest::qWait(200);
    EXPECT_EQ(captured.text(), "i2cbench: " + line.toStdString() + "\n");
    ASSERT_TRUE(said) << text("readOnly").toStdString();
    EXPECT_FALSE(window.findChild<QLabel*>("readOnly")->isHidden());
    ASSERT_FALSE(row(0x40)->isHidden());
    EXPECT_FALSE(box("Simulated devices")->isEnabled());
    // value(0) gives null on an empty list rather than failing; with pins laid out P7 first, the
    // first button is P7.
    QToolButton* p7 = row(0x40)->findChildren<QToolButton*>().value(0);
    ASSERT_EQ(p7->text(), "7");
    p7->click();
    // A window that only shows the bus writes no request into the region.
    EXPECT_FALSE(driver->takeRequests().has_value()) << "the second bench asked the bus for something";

    // When the first bench ends, this window serves: the same click now reaches the driver as
    // 0x7F, 0xFF with bit 7 cleared.
    first.end();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box("Simulated devices")->isEnabled(); }, kWaitBoundMs));
    EXPECT_TRUE(window.findChild<QLabel*>("readOnly")->isHidden());
    p7->click();
    const auto taken = driver->takeRequests();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->outside[slotOfAddress(0x40)], std::optional<std::uint8_t>(0x7F));
}

// Each parameter plants an object no driver would make, with the reason the status must give and
// whether it belongs to another user.
class BenchRefusalTest : public BenchWindowTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(BenchRefusalTest, RegionNoDriverWouldMakeIsRefusedOnceAndShown)
{
    if (GetParam().otherUser && geteuid() != 0) GTEST_SKIP() << "only root can give an object to another user";
    ASSERT_EQ(plantRegion(name, GetParam()), "");
    CapturedStderr captured;
    const bool refused
        = QTest::qWaitFor([&] { return text("status").startsWith("Refused the shared region"); }, kWaitBoundMs);
    // Some ticks more: the refusal is said once, not on every look.
    QTest::qWait(200);
    const std::string message = captured.text();
    ASSERT_TRUE(refused) << text("status").toStdString();
    EXPECT_TRUE(text("status").contains(GetParam().reason)) << text("status").toStdString();
    // The stderr line is the status text with the program's prefix, so the two must say the same.
    EXPECT_EQ(message, "i2cbench: " + text("status").toStdString() + "\n");
    EXPECT_TRUE(text("status").contains("I2CBUS_SIM_SHM=\"" + QString::fromStdString(name) + "\""));
    for (auto* row : window.findChildren<DeviceRow*>()) EXPECT_TRUE(row->isHidden());
    // A refused object is only read, never written.
    EXPECT_TRUE(plantedUntouched(name, GetParam())) << "the bench wrote into it";
}

// An empty object is one that a driver is still making: the bench waits.
INSTANTIATE_TEST_SUITE_P(Planted, BenchRefusalTest,
    ::testing::ValuesIn(std::begin(kPlantedRegions), std::end(kPlantedRegions) - 2), PlantedName());

TEST_F(BenchWindowTest, ObjectCutShortUnderTheBenchIsLeftAndSaidOnce)
{
    makeRegion();
    BusSnapshot bus;
    bus.devices[slotOfAddress(0x40)] = {.address = 0x40, .present = true};
    bus.starts = 3;
    driver->publish(bus);
    ASSERT_TRUE(shows("status", "3 cycles"));
    {
        // Cuts the object to zero bytes through a descriptor of its own while this test and the
        // window still have it mapped.
        const int fd = shm_open(name.c_str(), O_RDWR, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 0), 0);
        close(fd);
    }
    CapturedStderr captured;
    const bool lost
        = QTest::qWaitFor([&] { return text("status").startsWith("Lost the shared region"); }, kWaitBoundMs);
    QTest::qWait(200);
    const std::string message = captured.text();
    ASSERT_TRUE(lost) << text("status").toStdString();
    // Said once on stderr, however often the window looks.
    EXPECT_EQ(message,
        "i2cbench: Lost the shared region I2CBUS_SIM_SHM=\"" + name + "\": another process cut the object short\n");
    EXPECT_FALSE(box("Simulated devices")->isEnabled());
    driver.reset();
    region.unmap();
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless the environment names a platform, so the tests run without a display; the
    // QApplication must exist before RUN_ALL_TESTS because each fixture builds a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
