#include "stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// A second signal finds the first still pending, perhaps behind a driver
// call that never returns: it ends the process at once, as if unhandled.
void RequestStop(int signal)
{
    if (stopRequested) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    stopRequested = 1;
}

} // namespace

void StopOnSignals()
{
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction inherited {};
        sigaction(signal, nullptr, &inherited);
        // Started with it ignored (nohup, a background job): it stays so.
        if (inherited.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

bool StopRequested()
{
    return stopRequested != 0;
}
