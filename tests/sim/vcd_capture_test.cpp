// The waveform capture, read back by hand and by sigrok's own I2C decoder.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "file_text.h"
#include "port_driver_fixture.h"
#include "sim_variables.h"

namespace {

// Runs the command through the shell and appends everything it writes on standard output, 4096
// bytes at a time, until fread returns 0. If the pipe cannot be opened, the result is empty.
std::string commandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        while (const std::size_t n = std::fread(chunk, 1, sizeof(chunk), pipe)) output.append(chunk, n);
        pclose(pipe);
    }
    return output;
}

// sigrok shows 7-bit addresses: 0x72 is 39, 0x4A is 25.
constexpr const char* kAnnotations = "start:repeat-start:stop:ack:nack:address-read:address-write:data-read:data-write";

class VcdCaptureTest : public PortDriverTest {
protected:
    void SetUp() override
    {
        PortDriverTest::SetUp();
        // The variable takes effect through the reset() after it, so the reloaded simulation
        // captures from the start of each test. finishCapture unsets it and resets again to close
        // the file.
        setenv(i2csim::kVcdVariable, path.c_str(), 1);
        reset();
    }
    void TearDown() override
    {
        PortDriverTest::TearDown();
        // Removes the capture even when a check failed, so no file is left in the temporary
        // directory.
        std::remove(path.c_str());
    }

    // Closing the capture writes what is still buffered.
    std::string finishCapture()
    {
        // Unsetting before reset() keeps the reload from starting a fresh capture on the same
        // path, which would rewrite the file before it is read.
        unsetenv(i2csim::kVcdVariable);
        reset();
        return fileText(path);
    }

    // The process id in the name keeps test programs that run at the same time from writing to one
    // file.
    const std::string path = ::testing::TempDir() + "i2csim_capture_" + std::to_string(getpid()) + ".vcd";
};

TEST_F(VcdCaptureTest, HeaderTwoWiresAndRisingTimes)
{
    raw.release();
    program.WriteCycle(0x40, 0x55);
    const std::string vcd = finishCapture();
    EXPECT_NE(vcd.find("$timescale 1ns $end"), std::string::npos) << vcd;
    EXPECT_NE(vcd.find("$var wire 1 ! scl $end\n$var wire 1 \" sda $end"), std::string::npos) << vcd;
    // The $dumpvars block holds the starting levels: both lines high, the idle bus, with "!"
    // standing for scl and a double quote for sda.
    EXPECT_NE(vcd.find("#0\n$dumpvars\n1!\n1\"\n$end\n"), std::string::npos) << vcd;

    // Starts reading after the "$end" that closes $dumpvars; the 5 skips its four letters and the
    // newline.
    std::istringstream lines(vcd.substr(vcd.find("$end\n", vcd.find("$dumpvars")) + 5));
    long long last = 0;
    int stamps = 0;
    int levels = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line[0] == '#') {
            const long long time = std::stoll(line.substr(1));
            // Times must rise strictly: no stamp repeats or goes back.
            EXPECT_GT(time, last) << line;
            last = time;
            ++stamps;
        } else {
            EXPECT_TRUE(line == "0!" || line == "1!" || line == "0\"" || line == "1\"") << line;
            ++levels;
        }
    }
    // One stamp per change; the sigrok test below checks what they mean.
    EXPECT_EQ(stamps, levels);
    // Two bytes with their acknowledge bits take 18 clock pulses, which is 36 scl changes, and sda
    // changes come on top.
    EXPECT_GT(stamps, 36);
}

// Each load writes its capture anew: a shorter one keeps nothing of the last.
TEST_F(VcdCaptureTest, AShorterCaptureKeepsNothingOfTheLongerOneBefore)
{
    raw.release();
    for (int value = 0; value < 3; ++value) program.WriteCycle(0x40, value);
    const std::string longer = finishCapture();
    setenv(i2csim::kVcdVariable, path.c_str(), 1);
    reset();
    raw.release();
    const std::string shorter = finishCapture();
    // A capture with no cycle in it must be under half the three-cycle one, so no tail of the
    // earlier, longer file can remain.
    EXPECT_LT(shorter.size(), longer.size() / 2);
    // The file ends on a whole line, not on a leftover fragment.
    EXPECT_EQ(shorter.back(), '\n');
}

TEST_F(VcdCaptureTest, SigrokDecodesTheWriteAndTheReadCycle)
{
    // Skips rather than fails when sigrok-cli is not on PATH, because the check depends on its I2C
    // decoder.
    if (system("command -v sigrok-cli >/dev/null 2>&1") != 0) GTEST_SKIP() << "sigrok-cli is not installed";
    // Only 0x72 is present on the simulated bus, so the cycle to 0x4A finds no device.
    setenv(i2csim::kDevicesVariable, "0x72", 1);
    reset();
    raw.release();
    setInputs(0x72, 0xA5);
    ASSERT_EQ(program.WriteCycle(0x72, 0xC3), (i2cbus::WriteResult{0, 0}));
    ASSERT_EQ(program.ReadCycle(0x72), (i2cbus::ReadResult{0, "10000001", 0x81}));
    ASSERT_EQ(program.WriteCycle(0x4A, 0x01), (i2cbus::WriteResult{10, 10})) << "no device there";
    finishCapture();

    // Without a STOP between them, the later cycles begin with a repeated START.
    const std::string decoded
        = commandOutput("sigrok-cli -I vcd -i '" + path + "' -P i2c:scl=scl:sda=sda -A i2c=" + kAnnotations + " 2>&1");
    // The read ends with NACK because the master does not acknowledge the last byte it reads. At
    // 0x4A both the address and the data byte get NACK, yet the data byte is still clocked out.
    EXPECT_EQ(decoded,
        "i2c-1: Start\n"
        "i2c-1: Write\n"
        "i2c-1: Address write: 39\n"
        "i2c-1: ACK\n"
        "i2c-1: Data write: C3\n"
        "i2c-1: ACK\n"
        "i2c-1: Start repeat\n"
        "i2c-1: Read\n"
        "i2c-1: Address read: 39\n"
        "i2c-1: ACK\n"
        "i2c-1: Data read: 81\n"
        "i2c-1: NACK\n"
        "i2c-1: Start repeat\n"
        "i2c-1: Write\n"
        "i2c-1: Address write: 25\n"
        "i2c-1: NACK\n"
        "i2c-1: Data write: 01\n"
        "i2c-1: NACK\n");
}

} // namespace
