// The end of the session as a process meets it: SIGTERM (log-out, kill),
// SIGHUP (the terminal went away) and SIGINT (Ctrl+C in the terminal that
// started it). The signal handler only writes to a pipe; the message loop
// reads it and runs the reaction there, where anything may be done.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

class TSessionEnd {
public:
    // A signal that the process was started with ignored stays ignored.
    explicit TSessionEnd(std::function<void()> ended);
    // Puts the earlier handlers back.
    ~TSessionEnd();
    TSessionEnd(const TSessionEnd&) = delete;
    TSessionEnd& operator=(const TSessionEnd&) = delete;

private:
    void Read();

    std::function<void()> ended_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};
