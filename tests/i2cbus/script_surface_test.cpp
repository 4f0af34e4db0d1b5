// Where scripts and services meet i2cbus: an output that cannot be written,
// a port that does not open, a driver that answers oddly or never returns,
// and stop signals landing at known points of a command.
#include "i2cbus_fixture.h"
#include "line_sequences.h"
#include "recorder_variables.h"

#include <sim_variables.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

int countStarts(const std::filesystem::path& log)
{
    const auto events = fileLines(log);
    return static_cast<int>(std::count(events.begin(), events.end(), "START"));
}

// On the recorder: the 3 calls that open the port and the idle line's
// reading, then an entry per line
// call and pause of each cycle, its device acknowledging at once.
constexpr size_t kOpening = 4;

size_t recordedSize(size_t writes, size_t reads)
{
    return kOpening + writes * AcknowledgedWriteCycle(0x40, 0).size() + reads * AcknowledgedReadCycle(0x40, 0).size();
}

} // namespace

// Standard output that takes nothing: the cycle whose line failed is the last,
// one message says why, and the exit status says so.
struct OutputCase {
    std::string name;
    std::vector<std::string> arguments;
    StandardOutput output;
    int starts; // cycles on the bus; -1: not counted (a log file would take the closed descriptor)
    std::string reason;
};

void PrintTo(const OutputCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class FailedOutput : public I2cbusTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(FailedOutput, EndsAfterThatCycleWithOneMessageAndExit5)
{
    const auto& param = GetParam();
    const auto log = scratch.path() / "sim.log";
    ProcessSetup setup{{I2CBUS_PROGRAM}, {{i2csim::kRegionVariable, ""}}, {}, param.output, {}};
    setup.arguments.insert(setup.arguments.end(), param.arguments.begin(), param.arguments.end());
    if (param.starts >= 0) setup.environment[i2csim::kLogVariable] = log.string();
    const ProcessEnd end = runToEnd(setup);

    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.exitCode, 5);
    EXPECT_EQ(end.err, "i2cbus: cannot write to standard output: " + param.reason + "\n");
    if (param.starts >= 0) {
        EXPECT_EQ(countStarts(log), param.starts);
    }
}

INSTANTIATE_TEST_SUITE_P(I2cbus, FailedOutput,
    ::testing::Values(OutputCase{"ScanFull", {"scan"}, StandardOutput::Full, 1, "No space left on device"},
        OutputCase{"ReadFull", {"read", "0x40", "--release"}, StandardOutput::Full, 2, "No space left on device"},
        OutputCase{"WriteFull", {"write", "0x40", "1"}, StandardOutput::Full, 1, "No space left on device"},
        OutputCase{"LightFull", {"light", "--cycles", "3"}, StandardOutput::Full, 1, "No space left on device"},
        OutputCase{
            "EndlessJsonPollFull", {"--json", "poll", "0x40"}, StandardOutput::Full, 1, "No space left on device"},
        OutputCase{"EndlessPollFull", {"poll", "0x40"}, StandardOutput::Full, 2, "No space left on device"},
        OutputCase{
            "TracedReleaseFull", {"--trace", "poll", "0x70"}, StandardOutput::Full, 1, "No space left on device"},
        OutputCase{"HelpFull", {"--help"}, StandardOutput::Full, 0, "No space left on device"},
        OutputCase{"LightClosed", {"light", "--cycles", "3"}, StandardOutput::Closed, -1, "Bad file descriptor"},
        OutputCase{"ScanClosed", {"scan"}, StandardOutput::Closed, -1, "Bad file descriptor"}),
    [](const auto& info) { return info.param.name; });

// `i2cbus --json poll 0x40 | head -1`: the reader goes after one line.
// With SIGPIPE ignored, as services start their children, the failed write
// ends it; otherwise SIGPIPE does, as it ends any pipeline.
struct PipeCase {
    std::string name;
    bool pipeSignalIgnored;
};

void PrintTo(const PipeCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class ClosedPipe : public I2cbusTest, public ::testing::WithParamInterface<PipeCase> {};

TEST_P(ClosedPipe, EndsTheEndlessPoll)
{
    ProcessSetup setup{
        {I2CBUS_PROGRAM, "--json", "poll", "0x40"}, {{i2csim::kRegionVariable, ""}}, {}, StandardOutput::Pipe, {}};
    if (GetParam().pipeSignalIgnored) setup.ignoredSignals = {SIGPIPE};
    ChildProcess running(setup);
    EXPECT_TRUE(running.readLine().starts_with("{\"operation\":\"write\",\"address\":64,"));
    running.closeOutput();
    const ProcessEnd end = running.wait();

    if (GetParam().pipeSignalIgnored) {
        EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
        EXPECT_EQ(end.exitCode, 5);
        EXPECT_EQ(end.err, "i2cbus: cannot write to standard output: Broken pipe\n");
    } else {
        EXPECT_EQ(end.signal, SIGPIPE);
    }
}

INSTANTIATE_TEST_SUITE_P(I2cbus, ClosedPipe,
    ::testing::Values(PipeCase{"PipeSignalIgnored", true}, PipeCase{"PipeSignalAsUsual", false}),
    [](const auto& info) { return info.param.name; });

// A script reads a running poll line by line: each reading comes through the
// pipe when its cycle ends, not when a buffer fills (some 250 readings on).
TEST_F(I2cbusTest, PollThroughAPipeShowsEachReadingAsItComes)
{
    const auto log = scratch.path() / "sim.log";
    ChildProcess running({{I2CBUS_PROGRAM, "poll", "0x40"},
        {{i2csim::kRegionVariable, ""}, {i2csim::kLogVariable, log.string()}}, {}, StandardOutput::Pipe, {}});

    EXPECT_EQ(running.readLine(), "11111111 -> 255");
    EXPECT_LT(countStarts(log), 20);
    EXPECT_EQ(running.readLine(), "11111111 -> 255");
    running.sendSignal(SIGINT);
    EXPECT_EQ(running.wait().exitCode, 0);
}

// OPENCOM reports failure: its reason, then i2cbus's, exit 3, and no line
// call after OPENCOM, so a script tells "no port" from "no device".
TEST_F(I2cbusTest, APortThatDoesNotOpenExits3AfterTheDriversReason)
{
    ProcessSetup setup = recorded({"scan"});
    setup.environment[RECORDER_OPENCOM_VARIABLE] = "0";
    const ProcessEnd end = runToEnd(setup);

    EXPECT_EQ(end.exitCode, 3);
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.err,
        std::string("recorder: cannot open com2:9600,N,8,1\ni2cbus: ") + LOGGING_RECORDER
            + " reports that OPENCOM \"com2:9600,N,8,1\" failed; nothing was sent\n");
    EXPECT_EQ(recording(), std::vector<std::string>{"OPENCOM(com2:9600,N,8,1)"});
}

// The serial driver on a device path that --port names: one that is not
// there gives exit 3 with the driver's reason; a pseudo-terminal opens, and
// the driver then names it when it refuses the modem lines.
TEST_F(I2cbusTest, TheSerialDriverGetsTheDevicePath)
{
    const auto missing = (scratch.path() / "ttyUSB9").string();
    const ProcessEnd absent = Run({"--driver", SERIAL_DRIVER, "--port", missing, "scan"});

    EXPECT_EQ(absent.exitCode, 3);
    EXPECT_NE(absent.err.find("port.dll: " + missing + ": cannot open: No such file or directory"), std::string::npos)
        << absent.err;
    EXPECT_NE(absent.err.find("i2cbus: " SERIAL_DRIVER " reports that OPENCOM \"" + missing
                  + ":9600,N,8,1\" failed; nothing was sent\n"),
        std::string::npos)
        << absent.err;

    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminal = ptsname(master);
    const ProcessEnd opened = Run({"--driver", SERIAL_DRIVER, "--port", terminal, "write", "0x40", "1"});
    close(master);

    EXPECT_EQ(opened.exitCode, 1);
    EXPECT_NE(opened.err.find("port.dll: " + terminal + ": cannot set DTR: Inappropriate ioctl for device"),
        std::string::npos)
        << opened.err;
}

// A driver that needs a symbol nobody has is refused when it loads, not at
// its first call.
TEST_F(I2cbusTest, ADriverWithAnUnresolvedSymbolIsRefusedAtStart)
{
    const ProcessEnd end = Run({"--driver", UNRESOLVED_DRIVER, "write", "0x40", "1"});

    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.exitCode, 3);
    EXPECT_EQ(end.out, "");
    EXPECT_NE(end.err.find("undefined symbol: "), std::string::npos) << end.err;
    EXPECT_NE(end.err.find("i2cbus: Can not load " UNRESOLVED_DRIVER "\n"), std::string::npos) << end.err;
}

// DSR answering other than 0 or 1 in the bits of a read: no byte, one
// message, exit 4; JSON gives no value and says why.
struct OddReadingCase {
    std::string name;
    std::string readings; // the first acknowledges the address
    bool json;
    std::string bits;
};

void PrintTo(const OddReadingCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class OddReading : public I2cbusTest, public ::testing::WithParamInterface<OddReadingCase> {};

TEST_P(OddReading, FailsTheReadWithOneMessage)
{
    const auto& param = GetParam();
    ProcessSetup setup = recorded(
        param.json ? std::vector<std::string>{"--json", "read", "0x40"} : std::vector<std::string>{"read", "0x40"});
    setup.environment[RECORDER_DSR_VARIABLE] = afterIdleReading(param.readings);
    const ProcessEnd end = runToEnd(setup);

    EXPECT_EQ(end.exitCode, 4);
    EXPECT_EQ(end.err, "i2cbus: read at 0x40 failed: DSR gave readings other than 0 and 1 (bits " + param.bits + ")\n");
    if (param.json) {
        EXPECT_NE(end.out.find(",\"value\":null,\"bits\":\"" + param.bits + "\","), std::string::npos) << end.out;
        EXPECT_NE(end.out.find(",\"error\":\"DSR gave readings other than 0 and 1\","), std::string::npos) << end.out;
    } else {
        EXPECT_EQ(end.out, "");
    }
}

const std::string kIntMin = std::to_string(INT_MIN);

INSTANTIATE_TEST_SUITE_P(I2cbus, OddReading,
    ::testing::Values(OddReadingCase{"Always200", "0,200", false, "200200200200200200200200"},
        OddReadingCase{"Always200Json", "0,200", true, "200200200200200200200200"},
        OddReadingCase{"IntMin", "0," + kIntMin, false,
            kIntMin + kIntMin + kIntMin + kIntMin + kIntMin + kIntMin + kIntMin + kIntMin},
        OddReadingCase{"One32", "0,1,32,0,0,1,0,1,0", true, "132001010"},
        OddReadingCase{"OneTwoStillEightCharacters", "0,1,2,0,0,1,0,1,0", false, "12001010"}),
    [](const auto& info) { return info.param.name; });

// A stop signal raised by the driver at a known call: the cycle under way
// ends and no other begins in light and poll, also between the release and
// the read of a poll; a scan runs to its end; a signal the program was
// started with ignored stays ignored.
struct StopPointCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string raise; // at which driver call, which signal
    std::vector<int> ignored;
    size_t writes, reads;
};

void PrintTo(const StopPointCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class StopPoint : public I2cbusTest, public ::testing::WithParamInterface<StopPointCase> {};

TEST_P(StopPoint, EndsWhereTheCommandsRuleSays)
{
    const auto& param = GetParam();
    ProcessSetup setup = recorded(param.arguments);
    setup.environment[RECORDER_RAISE_VARIABLE] = param.raise;
    setup.ignoredSignals = param.ignored;
    const ProcessEnd end = runToEnd(setup);

    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(recording().size(), recordedSize(param.writes, param.reads));
}

// Driver calls: 3 to open and 1 for the idle line, then 64 per write cycle and 63 per read cycle.
INSTANTIATE_TEST_SUITE_P(I2cbus, StopPoint,
    ::testing::Values(StopPointCase{"LightInItsSecondWrite", {"light", "--cycles", "5"}, "100:2", {}, 2, 0},
        StopPointCase{"PollInASecondRelease", {"poll", "0x40", "--cycles", "5"}, "150:15", {}, 2, 1},
        StopPointCase{"PollInASecondRead", {"poll", "0x40", "--cycles", "5"}, "220:1", {}, 2, 2},
        StopPointCase{"ScanRunsToItsEnd", {"scan"}, "150:2", {}, 0, 16},
        StopPointCase{"HangUpIgnoredByNohup", {"light", "--cycles", "3"}, "30:1", {SIGHUP}, 3, 0}),
    [](const auto& info) { return info.param.name; });

// A stop signal during light on the simulated bus, with its event log and
// waveform capture: both files end on a whole cycle and agree.
class StopWithFiles : public I2cbusTest, public ::testing::WithParamInterface<int> {};

namespace {

// STARTs in a value change dump, and whether both lines end high (idle).
struct Waveform {
    int starts = 0;
    bool endsIdle = false;
};

Waveform readWaveform(const std::filesystem::path& vcd)
{
    Waveform waveform;
    char scl = '1', sda = '1';
    bool defined = false;
    for (const auto& line : fileLines(vcd)) {
        if (line == "$enddefinitions $end") defined = true;
        if (!defined || line.size() != 2 || (line[0] != '0' && line[0] != '1')) continue;
        if (line[1] == '!') scl = line[0];
        if (line[1] == '"') {
            if (scl == '1' && sda == '1' && line[0] == '0') ++waveform.starts;
            sda = line[0];
        }
    }
    waveform.endsIdle = defined && scl == '1' && sda == '1';
    return waveform;
}

} // namespace

TEST_P(StopWithFiles, LeavesTheLogAndTheCaptureComplete)
{
    const auto log = scratch.path() / "sim.log";
    const auto vcd = scratch.path() / "bus.vcd";
    ChildProcess running({{I2CBUS_PROGRAM, "light"},
        {{i2csim::kRegionVariable, ""}, {i2csim::kLogVariable, log.string()}, {i2csim::kVcdVariable, vcd.string()}}, {},
        StandardOutput::File, {}});
    ASSERT_TRUE(waitForLines(log, 10));
    running.sendSignal(GetParam());
    const ProcessEnd end = running.wait();

    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.exitCode, 0);
    const auto events = fileLines(log);
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.back().starts_with("OUTPUTS 0x40 ")) << events.back();
    const Waveform waveform = readWaveform(vcd);
    EXPECT_TRUE(waveform.endsIdle);
    EXPECT_EQ(waveform.starts, countStarts(log));
    EXPECT_GE(waveform.starts, 2);
}

INSTANTIATE_TEST_SUITE_P(I2cbus, StopWithFiles, ::testing::Values(SIGHUP, SIGINT, SIGTERM),
    [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A driver whose OPENCOM never returns: the first stop signal waits for it,
// the second ends the process at once, killed by that signal (128 + N).
struct TwoSignalsCase {
    int first, second;
};

class HungDriver : public I2cbusTest, public ::testing::WithParamInterface<TwoSignalsCase> {};

TEST_P(HungDriver, TheSecondStopSignalEndsIt)
{
    ProcessSetup setup = recorded({"light"});
    setup.environment[RECORDER_OPENCOM_VARIABLE] = "hang";
    ChildProcess running(setup);
    ASSERT_TRUE(waitForLines(recordingFile(), 1));
    running.sendSignal(GetParam().first);
    EXPECT_TRUE(running.running());
    running.sendSignal(GetParam().second);
    const ProcessEnd end = running.wait();

    EXPECT_FALSE(end.exited);
    EXPECT_EQ(end.signal, GetParam().second);
    EXPECT_EQ(recording(), std::vector<std::string>{"OPENCOM(com2:9600,N,8,1)"});
}

INSTANTIATE_TEST_SUITE_P(I2cbus, HungDriver,
    ::testing::Values(TwoSignalsCase{SIGINT, SIGINT}, TwoSignalsCase{SIGINT, SIGTERM}, TwoSignalsCase{SIGHUP, SIGTERM},
        TwoSignalsCase{SIGTERM, SIGHUP}),
    [](const auto& info) {
        return std::string(sigabbrev_np(info.param.first)) + "Then" + sigabbrev_np(info.param.second);
    });
