// i2cbus as a script meets it: its output, its exit codes, what reaches the
// simulated expander, what it refuses before anything is sent, where it
// finds its driver, and how a stop signal ends a running command.
#include "i2cbus_fixture.h"
#include "line_sequences.h"
#include "recorder_variables.h"

#include <sim_variables.h>

#include <algorithm>

namespace {

// Counts the lines that begin with prefix; the tests use it to count kinds of event in the
// simulator's log.
int countStartingWith(const std::vector<std::string>& lines, const std::string& prefix)
{
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
}

} // namespace

// One spelling of the address 0x4A; name becomes the suffix of the test's name.
struct NotationCase {
    std::string name;
    std::string text;
};

// Lets gtest print a case by its name alone, here and in the other case types below.
void PrintTo(const NotationCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class AddressNotation : public I2cbusTest, public ::testing::WithParamInterface<NotationCase> {};

// Every spelling must reach the one simulated device at 0x4A and latch 85, which is 0x55.
TEST_P(AddressNotation, WritesTheValueAtThatAddress)
{
    const auto log = scratch.path() / "sim.log";
    // Only 0x4A answers, so a spelling parsed as another address would show a NACK and no OUTPUTS
    // line there.
    const ProcessEnd end = Run(
        {"write", GetParam().text, "85"}, {{i2csim::kDevicesVariable, "0x4A"}, {i2csim::kLogVariable, log.string()}});

    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(end.out, "0x4A write 85 (0x55): address ACK, data ACK\n");
    EXPECT_EQ(end.err, "");
    const auto events = fileLines(log);
    ASSERT_FALSE(events.empty());
    // Without --port the program opens com2 at 9600 baud, no parity, 8 data bits and 1 stop bit.
    EXPECT_EQ(events.front(), "OPENCOM com2:9600,N,8,1");
    // Exactly one latch, so the write was neither repeated nor sent to another address.
    EXPECT_EQ(countStartingWith(events, "OUTPUTS 0x4A 0x55"), 1);
}

INSTANTIATE_TEST_SUITE_P(I2cbus, AddressNotation,
    ::testing::Values(NotationCase{"ZeroX", "0x4A"}, NotationCase{"Dollar", "$4A"}, NotationCase{"Decimal", "74"},
        NotationCase{"SmallX", "x4a"}, NotationCase{"LeadingZeros", "0X004A"}, NotationCase{"LeadingBlanks", "  74"}),
    [](const auto& info) { return info.param.name; });

// Nobody answers at 0x42 here, so both acknowledges fail and the exit status is 1.
TEST_F(I2cbusTest, AWriteNobodyAcknowledgesExits1)
{
    const ProcessEnd end = Run({"--trace", "write", "0x42", "1"});

    EXPECT_EQ(end.exitCode, 1);
    // The second line is the --trace output. For each byte it shows the bits, then the count c of
    // its acknowledge wait; both are 10 here, where neither was acknowledged.
    EXPECT_EQ(end.out,
        "0x42 write 1 (0x01): address NACK, data NACK\n"
        "Start01000010ACK->c =10<-Adr:00000001ACK->c =10<-Data:Ende\n");
    EXPECT_EQ(end.err, "i2cbus: no acknowledge from 0x42\n");
}

// The expected log gives the order: 0xFF written and latched at 0x40, then a read at 0x41, the
// same device's read address, whose byte is NACKed. 0xA5 prints as 10100101 -> 165.
TEST_F(I2cbusTest, ReadShowsTheInputsInTheWindowsFormAfterTheRelease)
{
    const auto log = scratch.path() / "sim.log";
    const ProcessEnd end = Run({"--port", "com1", "read", "0x40", "--release"},
        {{i2csim::kInputsVariable, "0x40:0xA5"}, {i2csim::kLogVariable, log.string()}});

    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(end.out, "10100101 -> 165\n");
    const auto events = fileLines(log);
    EXPECT_EQ(events,
        (std::vector<std::string>{"OPENCOM com1:9600,N,8,1", "START", "ADDRESS 0x40 W ACK", "WRITE 0x40 0xFF ACK",
            "OUTPUTS 0x40 0xFF", "START", "ADDRESS 0x41 R ACK", "READ 0x41 0xA5 NACK"}));
}

// There is one read cycle for each of the 16 write addresses (0x40 to 0x4E and 0x70 to 0x7E) and
// no write at all, so a scan latches nothing.
TEST_F(I2cbusTest, ScanListsTheTwoDevicesWithReadCyclesOnly)
{
    const auto log = scratch.path() / "sim.log";
    const ProcessEnd end
        = Run({"scan"}, {{i2csim::kDevicesVariable, "0x7C, 0x4A"}, {i2csim::kLogVariable, log.string()}});

    EXPECT_EQ(end.exitCode, 0);
    // Devices are printed in ascending order, although the variable lists 0x7C first. The 7-bit
    // address is the write address halved: 0x4A / 2 = 0x25.
    EXPECT_EQ(end.out, "0x4A (7-bit 0x25)  PCF8574  offset 10\n0x7C (7-bit 0x3E)  PCF8574A  offset 12\n");
    const auto events = fileLines(log);
    EXPECT_EQ(countStartingWith(events, "START"), 16);
    EXPECT_EQ(countStartingWith(events, "ADDRESS 0x"), 16);
    EXPECT_EQ(countStartingWith(events, "READ "), 16);
    EXPECT_EQ(countStartingWith(events, "WRITE "), 0);
    EXPECT_EQ(countStartingWith(events, "OUTPUTS "), 0);
    // The probes go to the odd read address, write address plus one, so 0x4B and 0x7D are the ones
    // that answer.
    EXPECT_EQ(countStartingWith(events, "ADDRESS 0x4B R ACK"), 1);
    EXPECT_EQ(countStartingWith(events, "ADDRESS 0x7D R ACK"), 1);
}

// An empty device list is a bus where no address answers; finding nothing gives exit 1 and no
// output.
TEST_F(I2cbusTest, ScanOnAnEmptyBusPrintsNothingAndExits1)
{
    const ProcessEnd end = Run({"scan"}, {{i2csim::kDevicesVariable, ""}});

    EXPECT_EQ(end.exitCode, 1);
    EXPECT_EQ(end.out, "");
}

// Nine cycles walk bits 0 to 7 in turn, then wrap back to bit 0.
TEST_F(I2cbusTest, TheRunningLightWalksOneBitAndStartsAgain)
{
    const auto log = scratch.path() / "sim.log";
    const ProcessEnd end = Run({"light", "0x70", "--cycles", "9"}, {{i2csim::kLogVariable, log.string()}});

    EXPECT_EQ(end.exitCode, 0);
    std::vector<std::string> latched;
    for (const auto& event : fileLines(log)) {
        if (event.starts_with("OUTPUTS ")) latched.push_back(event);
    }
    EXPECT_EQ(latched,
        (std::vector<std::string>{"OUTPUTS 0x70 0x01", "OUTPUTS 0x70 0x02", "OUTPUTS 0x70 0x04", "OUTPUTS 0x70 0x08",
            "OUTPUTS 0x70 0x10", "OUTPUTS 0x70 0x20", "OUTPUTS 0x70 0x40", "OUTPUTS 0x70 0x80", "OUTPUTS 0x70 0x01"}));
}

TEST_F(I2cbusTest, JsonCarriesTheAcknowledgeCountsOfTheTrace)
{
    ProcessSetup setup = recorded({"--json", "write", "0x40", "85"});
    // The address after three readings, the data never.
    setup.environment[RECORDER_DSR_VARIABLE] = afterIdleReading("1,1,1,0,1");
    const ProcessEnd end = runToEnd(setup);

    EXPECT_EQ(end.exitCode, 1);
    // acknowledged is false because the data byte was never acknowledged, which also gives exit 1;
    // address_7bit is 64 / 2 = 32.
    EXPECT_EQ(end.out,
        "{\"operation\":\"write\",\"address\":64,\"address_7bit\":32,\"type\":\"PCF8574\",\"offset\":0,\"value\":85,"
        "\"address_ack_count\":3,\"data_ack_count\":10,\"acknowledged\":false,"
        "\"trace\":\"Start01000000ACK->c =3<-Adr:01010101ACK->c =10<-Data:Ende\"}\n");
}

// A refused command line: exit 2, a message naming the problem, nothing on
// stdout, and the driver not even loaded, so no line call at all.
struct RefusedCase {
    std::string name;
    std::vector<std::string> arguments;
    // A part of the expected stderr, searched for rather than compared whole.
    std::string message;
};

void PrintTo(const RefusedCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class RefusedCommandLine : public I2cbusTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCommandLine, SendsNothingAndExits2)
{
    // runRecorded uses the logging recorder, so any call that reached the driver would create the
    // recording file.
    const ProcessEnd end = runRecorded(GetParam().arguments);

    EXPECT_EQ(end.exitCode, 2);
    EXPECT_EQ(end.out, "");
    EXPECT_NE(end.err.find(GetParam().message), std::string::npos) << end.err;
    // No file at all means the recorder was never called, not even for OPENCOM.
    EXPECT_FALSE(std::filesystem::exists(recordingFile()));
}

// The addresses listed when an address is refused: the even write addresses of each expander type.
const std::string kAllowed = "0x40 0x42 0x44 0x46 0x48 0x4A 0x4C 0x4E (PCF8574), 0x70 0x72 0x74 0x76 0x78 0x7A 0x7C "
                             "0x7E (PCF8574A)";

// The cases cover values out of range or malformed, read and unknown addresses, unknown words,
// options misplaced, repeated or given values, options that must stand alone, and words after --
// taken as arguments rather than options.
INSTANTIATE_TEST_SUITE_P(I2cbus, RefusedCommandLine,
    ::testing::Values(RefusedCase{"ValueAbove255", {"write", "0x40", "256"}, "value 256 lies outside 0 to 255"},
        RefusedCase{"NegativeValue", {"write", "0x40", "-1"}, "value -1 lies outside 0 to 255"},
        RefusedCase{"HexMinusOne", {"write", "0x40", "$FFFFFFFF"}, "lies outside 0 to 255"},
        RefusedCase{"ValueNoNumber", {"write", "0x40", "1e2"}, "i2cbus: value '1e2' is not a number\n"},
        RefusedCase{"ValueBeyond32Bits", {"write", "0x40", "2147483648"}, "value '2147483648' is not a number"},
        RefusedCase{"ValueTrailingBlank", {"write", "0x40", "17 "}, "value '17 ' is not a number"},
        RefusedCase{"ReadAddress", {"write", "0x41", "1"}, "'0x41' is no expander address; the write addresses are "},
        RefusedCase{"NoExpanderAddress", {"read", "0x50"}, kAllowed},
        RefusedCase{"AboveTheLastAddress", {"poll", "0x80"}, kAllowed},
        RefusedCase{"AddressNoNumber", {"light", "first"}, kAllowed}, RefusedCase{"NoCommand", {}, "no command given"},
        RefusedCase{"UnknownCommand", {"blink"}, "unknown command 'blink'"},
        RefusedCase{"TooFewArguments", {"write", "0x40"}, "write: too few arguments"},
        RefusedCase{"TooManyArguments", {"scan", "0x40"}, "scan: too many arguments"},
        RefusedCase{"ReleaseOnWrite", {"write", "0x40", "1", "--release"}, "--release belongs to read only"},
        RefusedCase{"CyclesOnScan", {"--cycles", "2", "scan"}, "--cycles belongs to light and poll only"},
        RefusedCase{"NoCycles", {"poll", "0x40", "--cycles=0"}, "--cycles takes a count of 1 or more"},
        RefusedCase{"CyclesWithoutCount", {"light", "--cycles"}, "--cycles needs a value"},
        RefusedCase{"ThirdPort", {"--port", "com3", "scan"},
            "--port takes com1, com2 or a device path such as /dev/ttyUSB0, not 'com3'"},
        RefusedCase{"DeviceWithoutFolder", {"--port", "ttyUSB0", "scan"}, "not 'ttyUSB0'"},
        RefusedCase{"RelativeDevicePath", {"--port", "dev/ttyUSB0", "scan"}, "not 'dev/ttyUSB0'"},
        RefusedCase{"PortTwice", {"--port", "com1", "scan", "--port=com2"}, "i2cbus: --port given twice\n"},
        RefusedCase{"CyclesTwice", {"light", "--cycles", "2", "--cycles", "3"}, "--cycles given twice"},
        RefusedCase{"SwitchTwice", {"--json", "scan", "--json"}, "--json given twice"},
        RefusedCase{"HelpAndItsShortForm", {"--help", "-h"}, "--help given twice"},
        RefusedCase{"VersionWithAWord", {"--version", "extra"}, "i2cbus: --version stands alone on the command line\n"},
        RefusedCase{"ShortVersionWithAWord", {"scan", "-V"}, "--version stands alone"},
        RefusedCase{"HelpWithACommand", {"-h", "scan"}, "--help stands alone"},
        RefusedCase{"OptionsEndAtDoubleDash", {"--", "read", "0x40", "--release"}, "read: too many arguments"},
        RefusedCase{"ShortOptionAfterDoubleDash", {"scan", "--", "-h"}, "scan: too many arguments"},
        RefusedCase{"UnknownOption", {"--colour", "scan"}, "unknown option --colour"},
        RefusedCase{"SwitchWithValue", {"--json=yes", "scan"}, "--json takes no value"}),
    [](const auto& info) { return info.param.name; });

// An empty --driver is refused as a usage error, exit 2, before any load is tried.
TEST_F(I2cbusTest, AnEmptyDriverNameIsRefusedByName)
{
    const ProcessEnd end = Run({"--driver", "", "scan"});

    EXPECT_EQ(end.exitCode, 2);
    EXPECT_EQ(end.err, "i2cbus: --driver '' names no file\nTry 'i2cbus --help'.\n");
}

// A driver file that does not exist is exit 3; the command line itself was accepted.
TEST_F(I2cbusTest, AMissingDriverFileExits3)
{
    const ProcessEnd end = Run({"--driver", (scratch.path() / "none.dll").string(), "write", "0x40", "1"});

    EXPECT_EQ(end.exitCode, 3);
    EXPECT_EQ(end.out, "");
    EXPECT_NE(end.err.find("i2cbus: Can not load " + (scratch.path() / "none.dll").string() + "\n"), std::string::npos);
}

// PARTIAL_RECORDER lacks DSR and OPENCOM, and the message names both in that order.
TEST_F(I2cbusTest, ADriverWithoutAllEntryPointsExits3NamingThem)
{
    const ProcessEnd end = Run({"--driver", PARTIAL_RECORDER, "write", "0x40", "1"});

    EXPECT_EQ(end.exitCode, 3);
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.err, std::string("i2cbus: ") + PARTIAL_RECORDER + " lacks the entry points DSR, OPENCOM\n");
}

TEST_F(I2cbusTest, ADriverNamedWithoutFolderIsTheFileInTheWorkingFolder)
{
    std::filesystem::copy_file(LOGGING_RECORDER, scratch.path() / "mine.dll");
    ProcessSetup setup = recorded({});
    // Replaces recorded's arguments but keeps its environment, so the copied recorder still logs
    // to recordingFile().
    setup.arguments = {I2CBUS_PROGRAM, "--driver", "mine.dll", "write", "0x40", "1"};
    setup.workingFolder = scratch.path();
    const ProcessEnd end = runToEnd(setup);

    EXPECT_EQ(end.exitCode, 0) << end.err;
    // The recorder logs calls as NAME(arguments), unlike the simulator's space-separated events.
    EXPECT_EQ(recording().front(), "OPENCOM(com2:9600,N,8,1)");
}

// The program alone in a folder (a copy of i2cbus in program/), started from
// a working folder (work/) that holds the logging recorder as port.dll.
class ProgramApart : public I2cbusTest {
protected:
    // Copies i2cbus and the recorder into separate folders, so the only port.dll beside the
    // program is one a test puts there.
    void SetUp() override
    {
        std::filesystem::create_directories(programFolder);
        std::filesystem::create_directories(workingFolder);
        std::filesystem::copy_file(I2CBUS_PROGRAM, programFolder / "i2cbus");
        std::filesystem::copy_file(LOGGING_RECORDER, workingFolder / "port.dll");
    }

    // A nullopt libraryPath unsets LD_LIBRARY_PATH through environmentOf; the copied program
    // replaces the first argument.
    ProcessEnd runApart(const std::vector<std::string>& arguments, std::optional<std::string> libraryPath = {})
    {
        ProcessSetup setup = recorded(arguments);
        setup.arguments = {(programFolder / "i2cbus").string()};
        setup.arguments.insert(setup.arguments.end(), arguments.begin(), arguments.end());
        setup.environment["LD_LIBRARY_PATH"] = std::move(libraryPath);
        setup.workingFolder = workingFolder;
        return runToEnd(setup);
    }

    const std::filesystem::path programFolder = scratch.path() / "program";
    const std::filesystem::path workingFolder = scratch.path() / "work";
};

// Without --driver: the working folder's port.dll is never loaded, whatever
// the library path says.
struct LibraryPathCase {
    std::string name;
    // nullopt: LD_LIBRARY_PATH unset.
    std::optional<std::string> libraryPath;
};

void PrintTo(const LibraryPathCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class DriverSearch : public ProgramApart, public ::testing::WithParamInterface<LibraryPathCase> {};

TEST_P(DriverSearch, NeverLoadsPortDllFromTheWorkingFolder)
{
    const ProcessEnd end = runApart({"write", "0x40", "1"}, GetParam().libraryPath);

    EXPECT_EQ(end.exitCode, 3);
    EXPECT_NE(end.err.find("i2cbus: Can not load port.dll\n"), std::string::npos) << end.err;
    // The recorder logs only once loaded, so a recording file would mean work/port.dll was loaded.
    EXPECT_FALSE(std::filesystem::exists(recordingFile())) << "the working folder's port.dll was loaded";
}

// "." and the empty element of ":/usr/lib" both name the working folder in a library path, so each
// case would find work/port.dll if the path were searched.
INSTANTIATE_TEST_SUITE_P(I2cbus, DriverSearch,
    ::testing::Values(LibraryPathCase{"NoLibraryPath", std::nullopt}, LibraryPathCase{"LibraryPathDot", "."},
        LibraryPathCase{"LibraryPathEmptyElement", ":/usr/lib"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProgramApart, LoadsPortDllBesideTheProgram)
{
    // Now a port.dll lies beside the copied program, and without --driver that is the one loaded.
    std::filesystem::copy_file(LOGGING_RECORDER, programFolder / "port.dll");

    const ProcessEnd end = runApart({"write", "0x40", "1"});

    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_EQ(recording().front(), "OPENCOM(com2:9600,N,8,1)");
}

// --driver port.dll names the working folder's file, although a port.dll
// (here one that lacks entry points) lies beside the program too.
TEST_F(ProgramApart, DriverPortDllIsTheWorkingFoldersNotTheOneBesideTheProgram)
{
    // A port.dll beside the program that lacks entry points would end in exit 3 if it were the one
    // loaded.
    std::filesystem::copy_file(PARTIAL_RECORDER, programFolder / "port.dll");

    const ProcessEnd end = runApart({"--driver", "port.dll", "write", "0x40", "1"});

    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_EQ(recording().front(), "OPENCOM(com2:9600,N,8,1)");
}

// A stop signal while light or poll runs: the cycle under way ends, no other
// begins, exit 0. The recording then equals that of a run counted to the same
// cycle, so it ends on a whole cycle; after the exit nothing can follow.
struct StopCase {
    std::string name;
    int signal;
    std::vector<std::string> command;
    bool poll; // each step a release write and a read, else one write
};

void PrintTo(const StopCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class StopSignal : public I2cbusTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopSignal, EndsAfterTheCycleUnderWay)
{
    // On the recorder, after the 3 calls that open the port and the idle
    // line's reading, a cycle makes
    // an entry per line call and pause, its device acknowledging at once.
    constexpr size_t kOpening = 4;
    // These are the line counts of one acknowledged write cycle and one acknowledged read cycle,
    // as the recorder logs them.
    const size_t writeSize = AcknowledgedWriteCycle(0x40, 0).size(), readSize = AcknowledgedReadCycle(0x40, 0).size();
    const auto& param = GetParam();
    const size_t step = param.poll ? writeSize + readSize : writeSize;
    ChildProcess running(recorded(param.command));
    // Signals only once the recording is 50 lines into the second step, so at least one whole
    // cycle lies behind the stop.
    ASSERT_TRUE(waitForLines(recordingFile(), kOpening + step + 50)) << "a second step never began";
    // sendSignal returns once the signal is no longer pending, so the handler has already run, or
    // the process has ended.
    running.sendSignal(param.signal);
    const ProcessEnd end = running.wait();
    const auto interrupted = recording();

    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(end.err, "");

    // The remainder tells where the stop fell. With, say, a write of 10 lines and a read of 12, a
    // body of 54 gives 2 steps and a remainder of 10, a poll stopped between its write and its
    // read: 3 counted cycles are run and their last 12 lines dropped.
    const size_t body = interrupted.size() - kOpening;
    size_t steps = body / step;
    const bool stoppedBeforeRead = param.poll && body % step == writeSize;
    if (stoppedBeforeRead) {
        ++steps;
    } else {
        ASSERT_EQ(body % step, 0u) << "the recording ends inside a cycle";
    }
    // Removes the interrupted recording so that nothing of it remains when the counted run writes
    // the file.
    std::filesystem::remove(recordingFile());
    auto countedRun = param.command;
    countedRun.insert(countedRun.end(), {"--cycles", std::to_string(steps)});
    ASSERT_EQ(runRecorded(countedRun).exitCode, 0);
    auto whole = recording();
    // A poll stopped after its write but before its read lacks exactly the last read cycle of the
    // counted run.
    if (stoppedBeforeRead) whole.resize(whole.size() - readSize);
    EXPECT_EQ(interrupted, whole);
}

// SIGINT and SIGTERM on poll at both expander types, and SIGINT on light.
INSTANTIATE_TEST_SUITE_P(I2cbus, StopSignal,
    ::testing::Values(StopCase{"InterruptPoll", SIGINT, {"poll", "0x40"}, true},
        StopCase{"TerminatePoll", SIGTERM, {"poll", "0x7E"}, true},
        StopCase{"InterruptLight", SIGINT, {"light", "0x4C"}, false}),
    [](const auto& info) { return info.param.name; });

// Command lines at the edges of what is taken, each run on the simulated
// expander: what OPENCOM got and what the devices latched.
struct AcceptedCase {
    std::string name;
    std::vector<std::string> arguments;
    // Every other event is filtered out before the comparison.
    std::vector<std::string> events; // OPENCOM and OUTPUTS lines of the event log
};

void PrintTo(const AcceptedCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class AcceptedCommandLine : public I2cbusTest, public ::testing::WithParamInterface<AcceptedCase> {};

TEST_P(AcceptedCommandLine, ReachesTheBusAsAsked)
{
    const auto log = scratch.path() / "sim.log";
    const ProcessEnd end = Run(GetParam().arguments, {{i2csim::kLogVariable, log.string()}});

    EXPECT_EQ(end.exitCode, 0) << end.err;
    std::vector<std::string> events;
    for (const auto& event : fileLines(log)) {
        if (event.starts_with("OPENCOM ") || event.starts_with("OUTPUTS ")) events.push_back(event);
    }
    EXPECT_EQ(events, GetParam().events);
}

// The cases cover the edge values 0 and 255, light's default address 0x40 and -- before the words.
// They also cover device paths, one with colons, which OPENCOM gets followed by :9600,N,8,1.
INSTANTIATE_TEST_SUITE_P(I2cbus, AcceptedCommandLine,
    ::testing::Values(
        AcceptedCase{"HighestValue", {"write", "0x40", "255"}, {"OPENCOM com2:9600,N,8,1", "OUTPUTS 0x40 0xFF"}},
        AcceptedCase{"LowestValue", {"write", "0x70", "0"}, {"OPENCOM com2:9600,N,8,1", "OUTPUTS 0x70 0x00"}},
        AcceptedCase{"OneCycleAtTheDefaultAddress", {"light", "--cycles", "1"},
            {"OPENCOM com2:9600,N,8,1", "OUTPUTS 0x40 0x01"}},
        AcceptedCase{"LightWithoutAddress", {"light", "--cycles=2"},
            {"OPENCOM com2:9600,N,8,1", "OUTPUTS 0x40 0x01", "OUTPUTS 0x40 0x02"}},
        AcceptedCase{"DoubleDashBeforeTheWords", {"--port", "com1", "--", "write", "0x40", "7"},
            {"OPENCOM com1:9600,N,8,1", "OUTPUTS 0x40 0x07"}},
        AcceptedCase{"DevicePath", {"--port", "/dev/ttyUSB0", "write", "0x40", "1"},
            {"OPENCOM /dev/ttyUSB0:9600,N,8,1", "OUTPUTS 0x40 0x01"}},
        AcceptedCase{"DevicePathWithColons", {"write", "0x40", "1", "--port=/dev/serial/by-path/pci-0:1.0"},
            {"OPENCOM /dev/serial/by-path/pci-0:1.0:9600,N,8,1", "OUTPUTS 0x40 0x01"}}),
    [](const auto& info) { return info.param.name; });
