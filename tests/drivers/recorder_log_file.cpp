// The recorder's calls into a file, for tests that run the driver in another
// process. The file is made when the library loads, so that its presence
// alone tells that the driver was loaded.
#include "recorder.h"
#include "recorder_log_variable.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

int logFile = -1;

void AppendLine(const char* call)
{
    const std::string line = std::string(call) + "\n";
    // Appended at once and unbuffered: the process may be stopped at any time.
    [[maybe_unused]] const ssize_t written = write(logFile, line.data(), line.size());
}

const bool attached = [] {
    const char* path = std::getenv(RECORDER_LOG_VARIABLE);
    if (!path || !*path) return false;
    logFile = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (logFile < 0) return false;
    RecorderAttach(AppendLine);
    return true;
}();

} // namespace
