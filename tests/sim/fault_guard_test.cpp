// A bus fault outside every guarded mapping is none of the guard's business:
// it reaches the handler that was there before, or ends the process as it
// would have without a guard.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "shared/fault_guard.h"

namespace {

using i2csim::shared::FaultGuard;

constexpr std::size_t kPage = 4096;

// A real SIGBUS: a read of a page that its file no longer has.
void* volatile cutShort = nullptr;

void touchAPageCutShort()
{
    FILE* file = std::tmpfile();
    if (!file || ftruncate(fileno(file), kPage) != 0) _exit(100);
    void* page = mmap(nullptr, kPage, PROT_READ, MAP_SHARED, fileno(file), 0);
    if (page == MAP_FAILED || ftruncate(fileno(file), 0) != 0) _exit(100);
    cutShort = page;
    [[maybe_unused]] const char byte = *static_cast<volatile const char*>(page);
    _exit(101); // read with no fault at all
}

// Not the mapping that faults.
struct GuardedPage {
    GuardedPage() : memory(mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
    ~GuardedPage() { munmap(memory, kPage); }
    void* memory;
};

constexpr int kEarlierRan = 3;
constexpr int kEarlierGotAnotherAddress = 4;

void earlierHandler(int)
{
    _exit(kEarlierRan);
}

void earlierInfoHandler(int, siginfo_t* info, void*)
{
    _exit(info->si_addr == cutShort ? kEarlierRan : kEarlierGotAnotherAddress);
}

// Either kind of handler that was there before the guard.
class FaultGuardDeathTest : public ::testing::TestWithParam<bool> {};

TEST_P(FaultGuardDeathTest, AFaultElsewhereReachesTheEarlierHandler)
{
    EXPECT_EXIT(
        {
            struct sigaction earlier {};
            if (GetParam()) {
                earlier.sa_sigaction = earlierInfoHandler;
                earlier.sa_flags = SA_SIGINFO;
            } else {
                earlier.sa_handler = earlierHandler;
            }
            sigaction(SIGBUS, &earlier, nullptr);
            GuardedPage page;
            FaultGuard guard(page.memory, kPage);
            // A guard that kept the fault to itself would retry it for ever.
            alarm(10);
            touchAPageCutShort();
        },
        ::testing::ExitedWithCode(kEarlierRan), "");
}

INSTANTIATE_TEST_SUITE_P(FaultGuard, FaultGuardDeathTest, ::testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "WithInfo" : "Plain"); });

// How a child ends on the fault, with or without a guard: killed by SIGBUS,
// or as a sanitizer's own handler ends it.
int endOfAFaultElsewhere(bool guarded)
{
    const pid_t child = fork();
    if (child == 0) {
        GuardedPage page;
        std::optional<FaultGuard> guard;
        if (guarded) guard.emplace(page.memory, kPage);
        alarm(10);
        touchAPageCutShort();
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

TEST(FaultGuard, AFaultElsewhereEndsTheProcessAsWithoutAGuard)
{
    const int without = endOfAFaultElsewhere(false);
    ASSERT_FALSE(WIFSIGNALED(without) && WTERMSIG(without) == SIGALRM);
    EXPECT_EQ(endOfAFaultElsewhere(true), without);
}

} // namespace
