// Loading a library by bare name: beside the executable first, then the
// system's search, never the current working directory; and the sleep.
#include "winapi.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Read through /proc/self/exe, so this is the folder of the running test binary, where port.dll is
// expected to lie.
fs::path executableFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Moves the process into a fresh temporary folder, named by the process id, for one test. The
// destructor returns to the former folder before removing this one.
class WorkingFolder {
public:
    WorkingFolder()
        : previous_(fs::current_path()), folder_(fs::temp_directory_path() / ("cwd-" + std::to_string(getpid())))
    {
        fs::create_directories(folder_);
        fs::current_path(folder_);
    }
    ~WorkingFolder()
    {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    const fs::path& path() const { return folder_; }

private:
    fs::path previous_;
    fs::path folder_;
};

} // namespace

TEST(LibraryLoading, FindsTheLibraryBesideTheExecutableFromAnyWorkingFolder)
{
    WorkingFolder elsewhere;
    HMODULE module = LoadLibraryA("port.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "DTR"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(LibraryLoading, NeverTakesALibraryFromTheWorkingFolder)
{
    WorkingFolder elsewhere;
    // The same library under a name found nowhere else, so only the working folder could supply
    // it.
    fs::copy_file(executableFolder() / "port.dll", elsewhere.path() / "planted.dll");
    EXPECT_EQ(LoadLibraryA("planted.dll"), nullptr);
    EXPECT_NE(LoadLibraryA((elsewhere.path() / "planted.dll").c_str()), nullptr) << "a full path is taken as it is";
}

TEST(LibraryLoading, NothingLoadedGivesNothing)
{
    EXPECT_EQ(LoadLibraryA("no-such-library.dll"), nullptr);
    EXPECT_EQ(LoadLibraryA(""), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "DTR"), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(Sleep, NeverReturnsBeforeItsTime)
{
    // Twenty rounds, because one short sleep could reach its time by chance.
    for (int i = 0; i < 20; ++i) {
        const auto before = std::chrono::steady_clock::now();
        Sleep(1);
        EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1));
    }
}

TEST(Sleep, EachSleepingThreadAsksForTheLeastTimerSlack)
{
    long slackNs = 0;
    // Timer slack belongs to a thread, so the change is made and read in a thread of its own and
    // leaves the test's thread untouched. The slack is set to 50 µs first, so a Sleep that left
    // slack alone would read back 50000.
    std::thread sleeper([&] {
        prctl(PR_SET_TIMERSLACK, 50'000UL, 0UL, 0UL, 0UL);
        Sleep(1);
        slackNs = prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL);
    });
    sleeper.join();
    EXPECT_EQ(slackNs, 1);
}
