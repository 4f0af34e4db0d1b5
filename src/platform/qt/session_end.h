// The end of the session as a process meets it: SIGTERM (log-out, kill),
// SIGHUP (the terminal went away) and SIGINT (Ctrl+C in the terminal that
// started it). The signal handler only writes to a pipe; the message loop
// reads it and runs the reaction there, where anything may be done.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

class SessionEndSignals {
public:
    // A signal that the process was started with ignored stays ignored.
    explicit SessionEndSignals(std::function<void()> ended);
    // Puts the earlier handlers back.
    ~SessionEndSignals();
    SessionEndSignals(const SessionEndSignals&) = delete;
    SessionEndSignals& operator=(const SessionEndSignals&) = delete;

private:
    void Read();

    std::function<void()> ended_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};
