// The recorder's calls into a file, and its DSR script from the environment,
// for tests that run the driver in another process. The file is made when
// the library loads, so that its presence alone tells that the driver was
// loaded.
#include "recorder.h"
#include "recorder_variables.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef O_CLOEXEC
#define O_CLOEXEC O_NOINHERIT // Windows' name for it
#endif

namespace {

int logFile = -1;
long callCount = 0;
long raiseAtCall = 0;
int raisedSignal = 0;
bool openHangs = false;

void appendLine(const char* call)
{
    const std::string line = std::string(call) + "\n";
    // Appended at once and unbuffered: the process may be stopped at any time.
    [[maybe_unused]] const ssize_t written = write(logFile, line.data(), line.size());
    if (++callCount == raiseAtCall) raise(raisedSignal);
    if (openHangs && line.starts_with("OPENCOM(")) {
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }
}

const bool openSet = [] {
    const char* behaviour = std::getenv(RECORDER_OPENCOM_VARIABLE);
    if (!behaviour || !*behaviour) return false;
    openHangs = std::string(behaviour) == "hang";
    if (!openHangs) RecorderOpenResult(std::stoi(behaviour));
    return true;
}();

const bool raiseSet = [] {
    const char* point = std::getenv(RECORDER_RAISE_VARIABLE);
    if (!point || !*point) return false;
    std::istringstream text(point);
    char colon = 0;
    text >> raiseAtCall >> colon >> raisedSignal;
    return true;
}();

const bool scripted = [] {
    const char* readings = std::getenv(RECORDER_DSR_VARIABLE);
    if (!readings || !*readings) return false;
    std::vector<int32_t> script;
    std::istringstream list(readings);
    for (std::string reading; std::getline(list, reading, ',');) script.push_back(std::stoi(reading));
    RecorderScriptDsr(script.data(), static_cast<int32_t>(script.size()), script.back());
    return true;
}();

const bool attached = [] {
    const char* path = std::getenv(RECORDER_LOG_VARIABLE);
    if (!path || !*path) return false;
    logFile = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (logFile < 0) return false;
    RecorderAttach(appendLine);
    return true;
}();

} // namespace
