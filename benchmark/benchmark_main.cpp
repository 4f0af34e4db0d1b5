// Speed figures of the bus engine and of the program on the simulated
// expander: medians, their ratios to what the pauses allow, and the goals.
// Needs an X display (scripts/benchmark.sh starts one).
#include "bus_timing.h"
#include "clocks.h"
#include "companion_runs.h"
#include "exit_status.h"
#include "line_driver.h"
#include "mode_rates.h"
#include "program_run.h"
#include "results_table.h"
#include "sim_event_log.h"

#include "Dll_rw.h"
#include "sim_variables.h"

#include <QTimer>
#include <QWidget>

#include <sys/prctl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>

using namespace benchmark;

namespace {

// The bus rounds and the mode runs take turns in short blocks, so that a
// change in the machine's speed touches the cycles and the modes alike; the
// modes are compared with cycles measured within seconds of them.
constexpr int kBlocks = 6;
// Six blocks of nine give 54 rounds of each bus figure; busTimer.rounds() reports that count in
// the header.
constexpr int kBusRoundsPerBlock = 9;
// Over six blocks these make 18 timed i2cbus writes and 12 scans, the counts printed in the
// header.
constexpr int kCompanionWritesPerBlock = 3;
constexpr int kCompanionScansPerBlock = 2;
constexpr double kModeSeconds = 2;
// An odd count, so the median of the starts is one real start, the sixth in order.
constexpr int kStarts = 11;
// The program stays up this long after its window shows; its peak memory is taken over the whole
// run, this hold included.
constexpr int kShownHoldMs = 500;
constexpr int kPollingHoldMs = 3000;
constexpr const char* kWriteLanded = "OUTPUTS 0x40"; // the simulated PCF8574 latched a written byte
// The simulated expander logs this line for each read; polling rates count it, and measureStarts
// needs at least one after its click.
constexpr const char* kReadDone = "READ 0x41";

// The kernel's run-queue averages over 1, 5 and 15 minutes.
std::vector<double> loadAverages()
{
    std::ifstream file("/proc/loadavg");
    // The three values start at zero, so a missing or unreadable file leaves zeros.
    std::vector<double> averages(3);
    for (double& average : averages) file >> average;
    return averages;
}

// Two decimals each, separated by spaces; for example {0.5, 1.234, 2} gives "0.50 1.23 2.00". The
// vector needs at least three entries.
std::string loadText(const std::vector<double>& averages)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << averages[0] << " " << averages[1] << " " << averages[2];
    return text.str();
}

// A mode's rate over whole runs, and from its median tick, which leaves out
// the rare long sleeps of the machine, as the median bus cycle does.
struct ModeRate {
    // The first is the median of the per-run rates. The second is 1000 over the median tick
    // period: a median tick of 40 ms gives 25 per second.
    double perSecondOverRuns, perSecondPerTick;
};

struct ModeFigures {
    ModeRate writes, reads;
    // A fraction of one core, the median over the polling runs; Run multiplies it by 100 for the
    // table.
    double pollingCpuShare;
};

// Per-run rates are kept one per run, but the tick periods of every run are merged into one list.
// The per-tick median is therefore over all ticks of all blocks, not a median of per-run medians.
class ModeSamples {
public:
    void add(const ModeRun& run)
    {
        perSecond_.push_back(run.busOperationsPerSecond);
        periodsMs_.insert(periodsMs_.end(), run.tickPeriodsMs.begin(), run.tickPeriodsMs.end());
    }
    ModeRate rate() const { return {median(perSecond_), 1000 / median(periodsMs_)}; }

private:
    std::vector<double> perSecond_, periodsMs_;
};

ModeFigures measureBusAndModes(
    TForm1& form, BusTimer& bus, CompanionTimer& companion, const std::filesystem::path& folder)
{
    SimEventLog log;
    // Both modes are driven by the window's own timer, whose ticks runMode times. Without it the
    // benchmark stops with an exception, which exitStatus reports.
    auto* timer = form.Widget()->findChild<QTimer*>("Timer1");
    if (!timer) throw std::runtime_error("the window has no Timer1");
    ModeSamples writes, reads;
    std::vector<double> cpu;
    for (int block = 0; block < kBlocks; ++block) {
        bus.measureRounds(kBusRoundsPerBlock);
        companion.measureRuns(kCompanionWritesPerBlock, kCompanionScansPerBlock);
        const auto suffix = std::to_string(block) + ".log";
        writes.add(runMode(*form.CheckBoxCount, *timer, kModeSeconds, log, folder / ("light" + suffix), kWriteLanded));
        const ModeRun polling
            = runMode(*form.CheckBoxRead, *timer, kModeSeconds, log, folder / ("polling" + suffix), kReadDone);
        reads.add(polling);
        // The CPU share comes only from the polling runs.
        cpu.push_back(polling.cpuShare);
    }
    return {writes.rate(), reads.rate(), median(cpu)};
}

// A folder for the simulator's logs, gone however the run ends.
class LogFolder {
public:
    LogFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place and creates the directory, so the name
        // must be a writable array.
        char name[] = "/tmp/i2cbus-benchmark.XXXXXX";
        if (!mkdtemp(name)) throw std::runtime_error("cannot make a folder for the logs");
        path_ = name;
    }
    // Run owns the folder as a local, so the logs are removed whether Run returns or throws.
    ~LogFolder() { std::filesystem::remove_all(path_); }
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct StartFigures {
    double msToShown, peakShownMb, peakPollingMb;
};

// One uncounted warm-up start, eleven timed starts for time to window and peak memory, then one
// start in which the Read checkbox is clicked and polling runs for 3 s.
StartFigures measureStarts(const TForm1& form, const std::filesystem::path& folder)
{
    form.Widget()->hide(); // the program's window takes the clicks
    const std::string program = PROGRAM_PATH;
    // The spawned program's window is recognised by this same title.
    const std::string title = form.Text();
    // The benchmark's own driver holds the simulator's shared region.
    const std::string noSharedRegion = std::string(i2csim::kRegionVariable) + "=";
    runProgram(program, title, {noSharedRegion}, {}, kShownHoldMs); // fills the caches; not counted
    std::vector<double> shown, peak;
    for (int start = 0; start < kStarts; ++start) {
        const ProgramRun run = runProgram(program, title, {noSharedRegion}, {}, kShownHoldMs);
        shown.push_back(run.msToWindowShown);
        peak.push_back(run.peakMemoryMb);
    }
    // The centre of this window's Read checkbox, used as a client point in the program's window,
    // which is built from the same form.
    const QPoint readInput = form.CheckBoxRead->Widget()->geometry().center();
    const auto log = folder / "program_polling.log";
    const ProgramRun polling
        = runProgram(program, title, {noSharedRegion, std::string(i2csim::kLogVariable) + "=" + log.string()},
            ClientPoint{readInput.x(), readInput.y()}, kPollingHoldMs);
    // Without a read line the click did not start polling, and the measured memory would be that
    // of an idle program.
    if (SimEventLog::countLines(log, kReadDone) == 0)
        throw std::runtime_error("the program did not poll after the click");
    return {median(shown), median(peak), polling.peakMemoryMb};
}

bool Run(int argc, char* argv[])
{
    // Read before anything changes the slack, so the first sleep row shows the slack the process
    // started with.
    const long startSlackNs = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    const auto loadBefore = loadAverages();
    const LogFolder folder;

    TApplication platform(argc, argv);
    // The real main window is created and its port opened because the "Read data" command and both
    // modes run through it.
    Application->CreateForm(Form1);
    Form1->Show();
    Form1->OpenPort();

    // The engine alone, on the same port.dll through i2cbus's binding.
    i2cbus::LineDriver driver(std::nullopt);
    // An observer that shows nothing, so the engine's cycles are timed without any drawing.
    i2cbus::BusObserver nothingShown;
    i2cbus::BusEngine engine(driver.lines(), nothingShown);
    BusTimer busTimer(engine, *Form1, startSlackNs);
    CompanionTimer companionTimer(I2CBUS_PATH);
    // Bus rounds, i2cbus runs and modes are interleaved inside this call; the medians below are
    // taken only after all blocks.
    const ModeFigures modes = measureBusAndModes(*Form1, busTimer, companionTimer, folder.path());
    const BusTimes bus = busTimer.medians();
    const CompanionTimes companion = companionTimer.medians();
    const StartFigures starts = measureStarts(*Form1, folder.path());
    const auto loadAfter = loadAverages();

    // The floor of one pause: a floor of 39.78 ms gives 1.02 ms, and 38 of those, 38.76 ms, become
    // the read cycle's reference.
    const double floorPerPause = bus.pauseFloor / kWriteCyclePauses;
    using enum Goal::Kind;
    ResultsTable table;
    // Each row divides the median by its reference, and any goal is checked on that ratio: 40.2 ms
    // over 39 gives 1.031, within "<= 1.06".
    table.addRatio("OS sleep 1 ms x39, slack as started (" + std::to_string(startSlackNs) + " ns)",
        bus.osSleepStartSlack, "ms", kWriteCyclePauses, "39 ms");
    table.addRatio("OS sleep 1 ms x39, slack 1 ns", bus.osSleepLeastSlack, "ms", kWriteCyclePauses, "39 ms");
    table.addRatio("pause floor: 39 x Sleep(1)", bus.pauseFloor, "ms", kWriteCyclePauses, "39 ms");
    table.addRatio("write cycle", bus.writeCycle, "ms", kWriteCyclePauses, "39 ms", Goal{AtMost, 1.06});
    // Within 1% of the measured floor: this bounds what the write cycle spends beyond its 39
    // pauses.
    table.addRatio("write cycle", bus.writeCycle, "ms", bus.pauseFloor, "pause floor", Goal{AtMost, 1.01});
    table.addRatio("read cycle", bus.readCycle, "ms", kReadCyclePauses, "38 ms", Goal{AtMost, 1.06});
    table.addRatio(
        "read cycle", bus.readCycle, "ms", floorPerPause * kReadCyclePauses, "pause floor x 38/39", Goal{AtMost, 1.01});
    // No goal; the row only shows how the command compares with one write cycle plus one read
    // cycle.
    table.addRatio(
        "\"Read data\" command", bus.readCommand, "ms", bus.writeCycle + bus.readCycle, "write + read cycle");
    // 1000 over the cycle in ms is the rate if each tick did one cycle and nothing else: a 40 ms
    // cycle allows 25 writes/s, and 24.5/s gives 0.98, meeting ">= 0.97".
    table.addRatio("running light, median tick", modes.writes.perSecondPerTick, "writes/s", 1000 / bus.writeCycle,
        "1 per write cycle", Goal{AtLeast, 0.97});
    table.addRatio("running light, whole runs", modes.writes.perSecondOverRuns, "writes/s", 1000 / bus.writeCycle,
        "1 per write cycle");
    table.addRatio("polling, median tick", modes.reads.perSecondPerTick, "reads/s", 1000 / bus.readCommand,
        "1 per \"Read data\"", Goal{AtLeast, 0.97});
    table.addRatio(
        "polling, whole runs", modes.reads.perSecondOverRuns, "reads/s", 1000 / bus.readCommand, "1 per \"Read data\"");
    table.addRatio("i2cbus write, start to exit", companion.writeMs, "ms", bus.writeCycle + 15, "write cycle + 15 ms",
        Goal{AtMost, 1});
    // A scan tries 16 addresses, one read cycle each.
    table.addRatio(
        "i2cbus scan, start to exit", companion.scanMs, "ms", 16 * bus.readCycle, "16 read cycles", Goal{AtMost, 1.02});
    // The fraction becomes a percentage: 0.03 shows as 3.00 % of a core.
    table.add("CPU while polling", 100 * modes.pollingCpuShare, "% of a core", Goal{AtMost, 5});
    table.add("start-up to window shown", starts.msToShown, "ms", Goal{Under, 500});
    table.add("peak memory, window shown 0.5 s", starts.peakShownMb, "MB", Goal{Under, 80});
    table.add("peak memory, polling 3 s", starts.peakPollingMb, "MB", Goal{Under, 80});

    std::cout << "I2C bus check on the simulated expander; medians of " << busTimer.rounds() << " rounds (bus), "
              << kBlocks << " runs of " << kModeSeconds << " s (modes), " << kStarts << " starts, "
              << kBlocks * kCompanionWritesPerBlock << " i2cbus writes and " << kBlocks * kCompanionScansPerBlock
              << " scans\n"
              << "load average before " << loadText(loadBefore) << ", after " << loadText(loadAfter) << "\n\n";
    table.print(std::cout);
    std::cout << "\n" << (table.allGoalsMet() ? "all goals met" : "some goals MISSED") << "\n";
    // The benchmark sleeps most of the time; a higher load is other work.
    if (std::max(loadBefore[0], loadAfter[0]) > 1.0)
        std::cout << "other work competed for the cores during the run; repeat it on a quiet machine\n";
    return table.allGoalsMet();
}

} // namespace

int main(int argc, char* argv[])
{
    // true becomes 0; false, or an exception whose reason goes to stderr, becomes 1.
    return exitStatus([&] { return Run(argc, argv); });
}
