#include "stop_signals.h"

#include <array>
#include <csignal>

namespace i2cbus {

namespace {

constexpr std::array kStopSignals = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stopAsked = 0;

// A second signal finds the first still pending, perhaps behind a driver
// call that never returns: it ends the process at once, as if unhandled.
void requestStop(int signal)
{
    if (stopAsked) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    stopAsked = 1;
}

} // namespace

void stopOnSignals()
{
    struct sigaction action {};
    action.sa_handler = requestStop;
    // A second stop signal waits until the first one's handler has run, so
    // that it is the one that ends the process even when both come at once.
    sigemptyset(&action.sa_mask);
    for (int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
    for (int signal : kStopSignals) {
        struct sigaction inherited {};
        sigaction(signal, nullptr, &inherited);
        // Started with it ignored (nohup, a background job): it stays so.
        if (inherited.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

bool stopRequested()
{
    return stopAsked != 0;
}

} // namespace i2cbus
