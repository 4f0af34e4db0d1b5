// Starts a program as a shell or a script would and collects how it ended
// and what it printed; every wait is bounded.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Changes to the test's own environment; none: unset.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// Where its standard output goes: a file the test reads at the end, closed,
// the full device (every write fails with ENOSPC), or a pipe the test reads.
enum class StandardOutput { File, Closed, Full, Pipe };

struct ProcessSetup {
    std::vector<std::string> arguments; // the program first
    EnvironmentChanges environment;
    std::filesystem::path workingFolder; // empty: the test's own
    StandardOutput output = StandardOutput::File;
    std::vector<int> ignoredSignals; // as a service manager or nohup starts it
};

struct ProcessEnd {
    bool exited = false;
    int exitCode = -1;
    int signal = 0; // the signal that ended it, if it did not exit
    std::string out, err;
};

// A fresh folder, removed with everything in it at the end of its scope.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class ChildProcess {
public:
    explicit ChildProcess(const ProcessSetup& setup);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Returns once the signal is no longer pending: handled, or the process
    // ended; so a second one is never merged into the first.
    void sendSignal(int signal) const;
    // Not yet ended; it can still be waited for.
    bool running() const;
    // With StandardOutput::Pipe: the next line, without its newline; empty
    // at the end of the output.
    std::string readLine();
    // Closes the test's end of the pipe, as `head -1` does once it has its line.
    void closeOutput();
    // Kills it after a minute; a test must never hang.
    ProcessEnd wait();

private:
    ScratchFolder output_; // its stdout and stderr
    int pid_ = -1;
    int pipe_ = -1; // the test's end
};

ProcessEnd runToEnd(const ProcessSetup& setup);

// The file's lines; none when it does not exist.
std::vector<std::string> fileLines(const std::filesystem::path& file);

// Polls the file for up to a minute; false when it never had that many lines.
bool waitForLines(const std::filesystem::path& file, size_t count);
