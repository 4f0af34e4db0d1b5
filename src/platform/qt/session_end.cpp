/*
 * Turns SIGTERM, SIGHUP and SIGINT into a call made on the message loop. The handler writes the
 * signal as one byte into a non-blocking pipe, and a socket notifier on the read end wakes the
 * loop, where Read drains the pipe and calls the reaction. The write end and the saved handlers
 * are globals because the signal handler can reach nothing else.
 */
#include "session_end.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

constexpr std::array kSignals = {SIGTERM, SIGHUP, SIGINT};

// Written by the handler, which may run on any thread at any moment.
volatile sig_atomic_t writeEnd = -1;
std::array<struct sigaction, kSignals.size()> earlier{};
std::array<bool, kSignals.size()> caught{};

void note(int signal)
{
    // errno is saved and restored so the interrupted code never sees a value changed by write.
    const int savedErrno = errno;
    const auto byte = static_cast<char>(signal);
    // The pipe never blocks; a full one already holds a note.
    [[maybe_unused]] const auto written = write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

SessionEndSignals::SessionEndSignals(std::function<void()> ended) : ended_(std::move(ended))
{
    // When the pipe cannot be made, no handler is installed and the signals keep their earlier
    // behaviour.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Read(); });
    struct sigaction action {};
    action.sa_handler = note;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &earlier[i]);
        // The earlier disposition is read first so an ignored signal stays ignored; caught marks
        // just the signals changed here, the ones the destructor restores.
        caught[i] = earlier[i].sa_handler != SIG_IGN && sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

SessionEndSignals::~SessionEndSignals()
{
    for (size_t i = 0; i < kSignals.size(); ++i) {
        if (caught[i]) sigaction(kSignals[i], &earlier[i], nullptr);
        caught[i] = false;
    }
    notifier_.reset();
    // The write end is cleared only after the handlers are restored, so no late signal writes to a
    // descriptor about to close.
    writeEnd = -1;
    for (const int fd : pipe_) {
        if (fd >= 0) close(fd);
    }
}

void SessionEndSignals::Read()
{
    char notes[16];
    // Several signals may have left several bytes; all are read, then the reaction runs once.
    while (read(pipe_[0], notes, sizeof notes) > 0) {}
    ended_();
}
