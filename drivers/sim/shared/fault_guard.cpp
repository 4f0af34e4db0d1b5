/*
 * Keeps a fixed table of guarded address ranges and one SIGBUS handler for the whole process that
 * serves all of them. The constructor claims a free slot under the mutex and installs the handler
 * for the first guard. The destructor frees its slot and puts the earlier handler back when the
 * last guard goes. On SIGBUS the handler looks for the slot whose range holds the faulting
 * address. It maps private zero pages over that whole range and sets the slot's lost flag, which
 * lost() reads; any other fault goes on to the earlier handler.
 */
#include "shared/fault_guard.h"

#include <signal.h>
#include <sys/mman.h>

#include <array>
#include <atomic>
#include <mutex>

namespace i2csim::shared {

namespace {

struct Guarded {
    std::atomic<char*> start{nullptr};
    std::atomic<std::size_t> length{0};
    std::atomic<bool> lost{false};
};

// A few are plenty: the driver and the bench map one region each.
std::array<Guarded, 8> guarded;
std::mutex guarding;
int guards = 0;
struct sigaction previous {};

bool replaceWithZeroPages(Guarded& entry, char* address)
{
    char* const start = entry.start.load(std::memory_order_acquire);
    const std::size_t length = entry.length.load(std::memory_order_relaxed);
    // Start is loaded with acquire, so the length stored before the constructor's release store of
    // start is seen with it.
    if (!start || address < start || address >= start + length) return false;
    // MAP_FIXED puts the zero pages at the same addresses, so when the handler returns the
    // faulting access runs again on them instead of faulting anew.
    if (mmap(start, length, PROT_READ | PROT_WRITE, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) == MAP_FAILED) {
        return false;
    }
    entry.lost.store(true, std::memory_order_release);
    return true;
}

void onBusFault(int signal, siginfo_t* info, void* context)
{
    for (auto& entry : guarded) {
        if (replaceWithZeroPages(entry, static_cast<char*>(info->si_addr))) return;
    }
    // An earlier handler that takes siginfo gets all three arguments; one that takes only the
    // signal number gets just that.
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    } else {
        // Not ours: the fault ends the process as it would have without us.
        sigaction(SIGBUS, &previous, nullptr);
        raise(signal);
    }
}

bool ourHandlerInstalled()
{
    struct sigaction current {};
    return sigaction(SIGBUS, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO)
        && current.sa_sigaction == onBusFault;
}

} // namespace

FaultGuard::FaultGuard(void* start, std::size_t length)
{
    const std::lock_guard lock(guarding);
    for (std::size_t slot = 0; slot < guarded.size(); ++slot) {
        Guarded& entry = guarded[slot];
        if (entry.start.load(std::memory_order_relaxed)) continue;
        // Installing only when no guard is counted and the handler is not already ours keeps
        // `previous` from ever holding onBusFault itself.
        if (guards == 0 && !ourHandlerInstalled()) {
            struct sigaction handler {};
            handler.sa_sigaction = onBusFault;
            handler.sa_flags = SA_SIGINFO;
            sigfillset(&handler.sa_mask);
            // On failure slot_ stays -1, so active() is false and the caller must not rely on this
            // guard.
            if (sigaction(SIGBUS, &handler, &previous) != 0) return;
        }
        entry.length.store(length, std::memory_order_relaxed);
        entry.lost.store(false, std::memory_order_relaxed);
        // Start is stored last: the handler and other constructors treat a non-null start as a
        // complete, taken entry.
        entry.start.store(static_cast<char*>(start), std::memory_order_release);
        slot_ = static_cast<int>(slot);
        ++guards;
        return;
    }
}

FaultGuard::~FaultGuard()
{
    // A guard that got no slot installed and counted nothing.
    if (slot_ < 0) return;
    const std::lock_guard lock(guarding);
    guarded[slot_].start.store(nullptr, std::memory_order_release);
    // The handler's code goes with this library when it is unloaded.
    if (--guards == 0 && ourHandlerInstalled()) sigaction(SIGBUS, &previous, nullptr);
}

bool FaultGuard::lost() const
{
    // The flag stays set until the slot is taken again.
    return slot_ >= 0 && guarded[slot_].lost.load(std::memory_order_acquire);
}

} // namespace i2csim::shared
