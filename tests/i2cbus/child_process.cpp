/*
 * Starts a program with fork and execve, with its input on /dev/null and its error (and, by
 * default, its output) in files of a private scratch folder, then collects how it ended. The
 * ScratchFolder member exists before the fork. As a member, it is removed only after the
 * destructor body has killed and reaped the child. wait reaps the child, reads both files, then
 * sets pid_ to -1 so the destructor leaves that id alone. Every poll goes through waitFor and is
 * bounded by kLongestWait.
 */
#include "child_process.h"

#include "file_text.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

constexpr auto kLongestWait = std::chrono::minutes(1);

// Copies the test's own environment, dropping each entry whose name appears in changes, then
// appends each change that has a value, so a nullopt unsets the name. With A=1 and C=3 set and
// changes {A: none, B: "2"}, the result is C=3, B=2. An entry without '=' is looked up under its
// whole text.
std::vector<std::string> environmentOf(const EnvironmentChanges& changes)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers point into texts, which must stay alive and unresized until execve; the final
// nullptr ends the list as execve requires.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Polls every 2 ms; returns false once kLongestWait has passed without the condition holding.
template <class Condition>
bool waitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

ScratchFolder::ScratchFolder()
{
    std::string name = (std::filesystem::temp_directory_path() / "i2cbus-test.XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so name then holds the path of the folder it made.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = name;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}

ChildProcess::ChildProcess(const ProcessSetup& setup)
{
    // Every string is built before fork, so between fork and exec the child only opens files,
    // duplicates descriptors and changes signals and folder.
    std::vector<std::string> arguments = setup.arguments;
    std::vector<std::string> environment = environmentOf(setup.environment);
    auto argv = pointers(arguments);
    auto envp = pointers(environment);
    const std::string out = (setup.output == StandardOutput::Full ? "/dev/full" : (output_.path() / "out").string());
    const std::string err = (output_.path() / "err").string();
    int pipeEnds[2] = {-1, -1};
    // O_CLOEXEC keeps the read end out of the program; the write end still reaches it as fd 1,
    // because dup2 clears that flag on the copy.
    if (setup.output == StandardOutput::Pipe && pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    pid_ = fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int outFile = setup.output == StandardOutput::Pipe
            ? pipeEnds[1]
            : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nothing = open("/dev/null", O_RDONLY);
        // Exit 127 marks a child that never reached the program, as a shell reports a command it
        // could not run.
        if (outFile < 0 || errFile < 0 || nothing < 0) _exit(127);
        dup2(nothing, 0);
        dup2(outFile, 1);
        dup2(errFile, 2);
        // Closed still creates the out file and dups it, then leaves the program with no fd 1 at
        // all.
        if (setup.output == StandardOutput::Closed) close(1);
        // SIG_IGN survives execve, so the program starts with these signals already ignored.
        for (int ignored : setup.ignoredSignals) signal(ignored, SIG_IGN);
        if (!setup.workingFolder.empty() && chdir(setup.workingFolder.c_str()) != 0) _exit(127);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid_ < 0) throw std::runtime_error("cannot start " + setup.arguments.front());
    // The parent drops its write end, so readLine sees end of file once the program's copy is
    // closed.
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    pipe_ = pipeEnds[0];
}

ChildProcess::~ChildProcess()
{
    closeOutput();
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

namespace {

// The signals pending for the whole process, from its status file; none once it is gone.
unsigned long long pendingSignals(int pid)
{
    // ShdPnd holds the hex mask of signals pending for the whole process, bit n-1 standing for
    // signal n. A missing status file, as after the process is reaped, yields 0.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("ShdPnd:")) return std::stoull(line.substr(7), nullptr, 16);
    }
    return 0;
}

} // namespace

void ChildProcess::sendSignal(int signal) const
{
    kill(pid_, signal);
    // For SIGINT, signal 2, this waits on bit 1, mask 0x2.
    waitFor([&] { return (pendingSignals(pid_) & (1ull << (signal - 1))) == 0; });
}

bool ChildProcess::running() const
{
    siginfo_t info{};
    // WNOWAIT leaves the child waitable for wait. While it runs, WNOHANG returns 0 and leaves
    // si_pid at the 0 it was zeroed to.
    return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

std::string ChildProcess::readLine()
{
    std::string line;
    // Reads one byte at a time, so nothing past the newline is taken from the pipe. A timeout, end
    // of file or error ends the loop with what was read so far.
    for (char c = 0; c != '\n';) {
        pollfd ready{pipe_, POLLIN, 0};
        const int timeout = static_cast<int>(std::chrono::milliseconds(kLongestWait).count());
        if (poll(&ready, 1, timeout) != 1 || read(pipe_, &c, 1) != 1) break;
        if (c != '\n') line += c;
    }
    return line;
}

void ChildProcess::closeOutput()
{
    if (pipe_ >= 0) close(pipe_);
    pipe_ = -1;
}

ProcessEnd ChildProcess::wait()
{
    int status = 0;
    // Past the deadline the child is killed and reaped with a blocking waitpid, so wait always
    // returns.
    const bool ended = waitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
    if (!ended) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    // Set before reading the files, so the destructor never signals an id that has been reaped.
    pid_ = -1;
    ProcessEnd end;
    end.exited = WIFEXITED(status);
    end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.out = fileText(output_.path() / "out");
    end.err = fileText(output_.path() / "err");
    return end;
}

ProcessEnd runToEnd(const ProcessSetup& setup)
{
    // The temporary lives until wait returns, and its destructor then finds pid_ at -1.
    return ChildProcess(setup).wait();
}

std::vector<std::string> fileLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool waitForLines(const std::filesystem::path& file, size_t count)
{
    return waitFor([&] { return fileLines(file).size() >= count; });
}
