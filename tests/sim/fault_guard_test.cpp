// A bus fault outside every guarded mapping is none of the guard's business:
// it reaches the handler that was there before, or ends the process as it
// would have without a guard.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>

#include "shared/fault_guard.h"

namespace {

using i2csim::shared::FaultGuard;

constexpr std::size_t kPage = 4096;

// A real SIGBUS: a read of a page that its file no longer has.
void touchAPageCutShort()
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(ftruncate(fileno(file), kPage), 0);
    void* page = mmap(nullptr, kPage, PROT_READ, MAP_SHARED, fileno(file), 0);
    ASSERT_NE(page, MAP_FAILED);
    ASSERT_EQ(ftruncate(fileno(file), 0), 0);
    [[maybe_unused]] const char byte = *static_cast<volatile const char*>(page);
    munmap(page, kPage);
    std::fclose(file);
}

// Not the mapping that faults.
struct GuardedPage {
    GuardedPage() : memory(mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
    ~GuardedPage() { munmap(memory, kPage); }
    void* memory;
};

sigjmp_buf escape;
volatile sig_atomic_t earlierRan = 0;

void earlierHandler(int)
{
    earlierRan = 1;
    siglongjmp(escape, 1);
}

TEST(FaultGuard, AFaultElsewhereReachesTheEarlierHandler)
{
    struct sigaction earlier {
    }, before{};
    earlier.sa_handler = earlierHandler;
    sigemptyset(&earlier.sa_mask);
    ASSERT_EQ(sigaction(SIGBUS, &earlier, &before), 0);
    {
        GuardedPage page;
        FaultGuard guard(page.memory, kPage);
        ASSERT_TRUE(guard.active());
        if (sigsetjmp(escape, 1) == 0) touchAPageCutShort();
        EXPECT_EQ(earlierRan, 1);
        EXPECT_FALSE(guard.lost());
    }
    sigaction(SIGBUS, &before, nullptr);
}

TEST(FaultGuardDeathTest, AFaultElsewhereEndsTheProcessAsWithoutAGuard)
{
    EXPECT_EXIT(
        {
            GuardedPage page;
            FaultGuard guard(page.memory, kPage);
            touchAPageCutShort();
        },
        ::testing::KilledBySignal(SIGBUS), "");
}

} // namespace
