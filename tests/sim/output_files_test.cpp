// The event log and the waveform capture write only to the user's regular
// files, never wait for them, and say so once when the disk refuses data.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>

#include "captured_stderr.h"
#include "file_text.h"
#include "port_driver_fixture.h"
#include "sim_variables.h"

namespace fs = std::filesystem;

namespace {

int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class OutputFileTest : public PortDriverTest {
protected:
    void SetUp() override
    {
        PortDriverTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "i2csim-files.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        PortDriverTest::TearDown();
        fs::remove_all(folder);
    }

    void expectTheBusWorks()
    {
        raw.release();
        EXPECT_EQ(program.WriteCycle(0x40, 0x5A), (i2cbus::WriteResult{0, 0}));
        EXPECT_EQ(outputLatch(0x40), 0x5A);
    }

    fs::path folder;
};

// What lies at the path named by the variable; made by `plant` in the test's folder.
struct PlantedPath {
    const char* name;
    void (*plant)(const fs::path& path, const fs::path& folder);
    const char* kind; // as the message names it
};

void PrintTo(const PlantedPath& planted, std::ostream* out)
{
    *out << planted.name;
}

// Another user's file, reached through a link planted where the log would go.
void linkToAFile(const fs::path& path, const fs::path& folder)
{
    std::ofstream(folder / "precious") << "precious\n";
    fs::create_symlink(folder / "precious", path);
}

void linkToNothing(const fs::path& path, const fs::path& folder)
{
    fs::create_symlink(folder / "made-through-the-link", path);
}

void fifo(const fs::path& path, const fs::path&)
{
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

void folderThere(const fs::path& path, const fs::path&)
{
    fs::create_directory(path);
}

void linkToDevNull(const fs::path& path, const fs::path&)
{
    fs::create_symlink("/dev/null", path);
}

const PlantedPath kPlanted[] = {
    {"LinkToAFile", linkToAFile, "a symbolic link"},
    {"LinkToNothing", linkToNothing, "a symbolic link"},
    {"FifoWithoutReader", fifo, "a FIFO"},
    {"Folder", folderThere, "a folder"},
    {"LinkToADevice", linkToDevNull, "a symbolic link"},
};

class RefusedPath : public OutputFileTest,
                    public ::testing::WithParamInterface<std::tuple<std::string, PlantedPath>> {};

TEST_P(RefusedPath, IsNamedInOneLineAndTheBusWorksOn)
{
    const auto& [variable, planted] = GetParam();
    const fs::path path = folder / "output";
    planted.plant(path, folder);
    setenv(variable.c_str(), path.c_str(), 1);
    CapturedStderr captured;
    reset(); // a FIFO with no reader must not hold it up
    const std::string message = captured.text();
    const std::string purpose = variable == i2csim::kLogVariable ? "event log" : "waveform capture";
    EXPECT_EQ(message,
        "i2csim: cannot open " + variable + "=\"" + path.string() + "\": " + planted.kind + ", not a regular file; no "
            + purpose + "\n");
    expectTheBusWorks();
    unsetenv(variable.c_str());
    reset();
    // Nothing was written through the link, nor was anything made where it points.
    EXPECT_FALSE(fs::exists(folder / "made-through-the-link"));
    if (fs::exists(folder / "precious")) {
        EXPECT_EQ(fileText(folder / "precious"), "precious\n");
    }
}

INSTANTIATE_TEST_SUITE_P(BothFiles, RefusedPath,
    ::testing::Combine(::testing::Values(std::string(i2csim::kLogVariable), std::string(i2csim::kVcdVariable)),
        ::testing::ValuesIn(kPlanted)),
    [](const auto& info) { return std::get<0>(info.param).substr(11) + "_" + std::get<1>(info.param).name; });

TEST_F(OutputFileTest, AFifoWithAReaderIsRefusedToo)
{
    const fs::path path = folder / "output";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    setenv(i2csim::kLogVariable, path.c_str(), 1);
    CapturedStderr captured;
    reset();
    const std::string message = captured.text();
    EXPECT_NE(message.find("a FIFO, not a regular file"), std::string::npos) << message;
    expectTheBusWorks();
    char byte = 0;
    EXPECT_EQ(read(reader, &byte, 1), 0) << "nothing is written into it";
    close(reader);
}

// A disk that fills up: the file size limit of a child process stands in for
// it (root ignores the space reserved on a real disk, and /dev/full is no
// regular file). The child runs cycles on and exits with the count of those
// that went wrong; its stderr goes to a file.
TEST_F(OutputFileTest, AFullDiskIsReportedOnceForEachFileAndTheBusWorksOn)
{
    constexpr rlim_t kLimit = 4096;
    const fs::path log = folder / "bus.log";
    const fs::path vcd = folder / "bus.vcd";
    const fs::path errors = folder / "stderr";
    setenv(i2csim::kLogVariable, log.c_str(), 1);
    setenv(i2csim::kVcdVariable, vcd.c_str(), 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const rlimit limit{kLimit, kLimit};
        if (err < 0 || dup2(err, STDERR_FILENO) < 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
        std::signal(SIGXFSZ, SIG_IGN);
        reset();
        int wrong = 0;
        raw.release();
        for (int value = 0; value < 200; ++value) {
            wrong += program.WriteCycle(0x40, value) != i2cbus::WriteResult{0, 0};
            wrong += outputLatch(0x40) != value;
        }
        unsetenv(i2csim::kLogVariable);
        unsetenv(i2csim::kVcdVariable);
        reset(); // the capture's last data and its closing
        _exit(wrong);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bus cycles went wrong";

    const std::string message = fileText(errors);
    EXPECT_EQ(lineCount(message), 2) << message;
    EXPECT_NE(message.find("i2csim: cannot write " + std::string(i2csim::kLogVariable) + "=\"" + log.string()
                  + "\": File too large; the event log stops here\n"),
        std::string::npos)
        << message;
    EXPECT_NE(message.find("i2csim: cannot write " + std::string(i2csim::kVcdVariable) + "=\"" + vcd.string()
                  + "\": File too large; the waveform capture stops here\n"),
        std::string::npos)
        << message;
    EXPECT_EQ(fs::file_size(log), kLimit);
    EXPECT_EQ(fs::file_size(vcd), kLimit);
}

} // namespace
