// Loads the built port.dll as the program does and works it through its exports.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "captured_stderr.h"
#include "port_driver_fixture.h"
#include "sim_variables.h"

namespace {

// The eight driver names must resolve in the library, while a mangled symbol of the core's Bus
// class must not be visible.
TEST_F(PortDriverTest, ExportsTheDriverNamesAndNothingOfTheCore)
{
    for (const char* name :
        {"OPENCOM", "DTR", "RTS", "DSR", "SimOutputLatch", "SimPinLevels", "SimSetInputs", "SimReset"}) {
        EXPECT_NE(dlsym(portLibrary(), name), nullptr) << name;
    }
    EXPECT_EQ(dlsym(portLibrary(), "_ZN6i2csim3Bus6setDtrEb"), nullptr);
}

TEST_F(PortDriverTest, CyclesReachTheSimulatedExpanders)
{
    // No OPENCOM first: the bus is there all the same.
    raw.release();
    EXPECT_EQ(dsr(), 1);
    EXPECT_EQ(program.WriteCycle(0x40, 85), (i2cbus::WriteResult{0, 0}));
    EXPECT_EQ(outputLatch(0x40), 85);
    // 0x40 and 0x41 are the write and read bytes of one expander, so both report the latch just
    // written.
    EXPECT_EQ(outputLatch(0x41), 85);
    EXPECT_EQ(pinLevels(0x40), 85);
    // An expander that was never written holds 0xFF.
    EXPECT_EQ(outputLatch(0x70), 0xFF);

    setInputs(0x40, 0x0F);
    // The pins follow latch AND inputs: 0x55 & 0x0F = 0b01010101 & 0b00001111 = 0x05.
    EXPECT_EQ(pinLevels(0x40), 0x05);
    EXPECT_EQ(program.ReadCycle(0x40), (i2cbus::ReadResult{0, "00000101", 0x05}));
    // Only the low byte counts: 0x1F0 gives 0xF0, ANDed with the untouched latch 0xFF.
    setInputs(0x70, 0x1F0);
    EXPECT_EQ(pinLevels(0x70), 0xF0);

    // OPENCOM answers 1 for any mode text, null included.
    EXPECT_EQ(openCom("com2:9600,N,8,1"), 1);
    EXPECT_EQ(openCom(nullptr), 1);
    EXPECT_EQ(program.WriteCycle(0x42, 1), (i2cbus::WriteResult{10, 10}));
    setInputs(0x42, 0);
    // Addresses with no expander, as well as -1 and 1000, read back as -1.
    for (int absent : {0x42, 0x20, -1, 1000}) {
        EXPECT_EQ(outputLatch(absent), -1) << absent;
        EXPECT_EQ(pinLevels(absent), -1) << absent;
    }
}

TEST_F(PortDriverTest, ResetForgetsTheBusAndReadsTheEnvironmentAgain)
{
    raw.release();
    program.WriteCycle(0x40, 0x55);
    raw.start();
    raw.sendBits(0x40, 8);
    // Left halfway through a transfer, with the expander pulling the data line low.
    ASSERT_EQ(dsr(), 0) << "the device should be acknowledging";

    // The list may have spaces after its commas; inputs take address:value pairs.
    setenv(i2csim::kDevicesVariable, "0x4E, 0x7C", 1);
    setenv(i2csim::kInputsVariable, "0x7C:0x81", 1);
    reset();
    // After reset the half-done transfer is gone and the line reads high again.
    EXPECT_EQ(dsr(), 1);
    EXPECT_EQ(outputLatch(0x40), -1);
    EXPECT_EQ(outputLatch(0x4E), 0xFF);
    EXPECT_EQ(pinLevels(0x7C), 0x81);
    EXPECT_EQ(program.ReadCycle(0x7C), (i2cbus::ReadResult{0, "10000001", 0x81}));
}

TEST_F(PortDriverTest, EnvironmentValidEmptyAndGarbage)
{
    // An empty list means no expanders at all, so nothing acknowledges a cycle.
    setenv(i2csim::kDevicesVariable, "", 1);
    reset();
    EXPECT_EQ(outputLatch(0x40), -1);
    EXPECT_EQ(outputLatch(0x70), -1);
    raw.release();
    EXPECT_EQ(program.WriteCycle(0x40, 0), (i2cbus::WriteResult{10, 10}));

    setenv(i2csim::kDevicesVariable, "0x72", 1);
    setenv(i2csim::kInputsVariable, "0x72:0x3C", 1);
    reset();
    EXPECT_EQ(pinLevels(0x72), 0x3C);
    EXPECT_EQ(outputLatch(0x40), -1);

    // 0x41 is refused with one line on stderr naming the variable and its text, and the two
    // default expanders come back.
    setenv(i2csim::kDevicesVariable, "0x41", 1);
    unsetenv(i2csim::kInputsVariable);
    CapturedStderr captured;
    reset();
    const std::string message = captured.text();
    EXPECT_NE(message.find(std::string(i2csim::kDevicesVariable) + "=\"0x41\""), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    EXPECT_EQ(outputLatch(0x40), 0xFF);
    EXPECT_EQ(outputLatch(0x70), 0xFF);
}

// Reads the whole file through its buffer; a file that cannot be opened gives an empty string.
std::string fileText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(PortDriverTest, LogAppendsOneFlushedLinePerEvent)
{
    const std::string path = ::testing::TempDir() + "i2csim_port_driver_test.log";
    // The earlier line checks that the log appends rather than truncating.
    std::ofstream(path) << "earlier line\n";
    setenv(i2csim::kLogVariable, path.c_str(), 1);
    reset();

    openCom("com2:9600,N,8,1");
    raw.release();
    program.WriteCycle(0x40, 0x55);
    program.ReadCycle(0x40);
    // The newline in the mode text is logged as '?', keeping each event on one line.
    openCom("odd\nmode");
    // Read while the library still holds the file open: every line is flushed.
    EXPECT_EQ(fileText(path),
        "earlier line\n"
        "OPENCOM com2:9600,N,8,1\n"
        "START\n"
        "ADDRESS 0x40 W ACK\n"
        "WRITE 0x40 0x55 ACK\n"
        "OUTPUTS 0x40 0x55\n"
        "START\n"
        "ADDRESS 0x41 R ACK\n"
        "READ 0x41 0x55 NACK\n"
        "OPENCOM odd?mode\n");
    std::remove(path.c_str());
}

// The path's folder does not exist, so the log cannot be opened; the message must name the
// variable and cycles must still work.
TEST_F(PortDriverTest, UnwritableLogIsReportedAndTheBusWorksOn)
{
    setenv(i2csim::kLogVariable, "/nonexistent-i2csim-dir/bus.log", 1);
    CapturedStderr captured;
    reset();
    const std::string message = captured.text();
    EXPECT_NE(message.find(i2csim::kLogVariable), std::string::npos) << message;
    raw.release();
    EXPECT_EQ(program.WriteCycle(0x70, 0x12), (i2cbus::WriteResult{0, 0}));
    EXPECT_EQ(outputLatch(0x70), 0x12);
}

} // namespace
