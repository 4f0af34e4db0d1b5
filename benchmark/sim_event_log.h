// The simulated expander's event log, switched on for a stretch of time so
// that what reached the bus can be counted afterwards.
#pragma once

#include "winapi.h"

#include <string>

namespace benchmark {

class SimEventLog {
public:
    // Holds the simulated port.dll that lies beside the executable.
    SimEventLog();
    ~SimEventLog();
    SimEventLog(const SimEventLog&) = delete;
    SimEventLog& operator=(const SimEventLog&) = delete;

    // Starts a new log in the file; the bus and the devices start afresh.
    void start(const std::string& path);
    void stop();
    // Lines of the log at `path` that begin with `start`.
    static int countLines(const std::string& path, const std::string& start);

private:
    HMODULE driver_;
    void (*reset_)();
};

} // namespace benchmark
