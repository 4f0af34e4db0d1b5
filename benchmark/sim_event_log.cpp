/*
 * Switches the simulated expander's event log on and off through the port.dll beside the
 * benchmark: start and stop set or clear the log variable in the environment, then call the
 * library's SimReset export.
 */
#include "sim_event_log.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "sim_variables.h"

namespace benchmark {

SimEventLog::SimEventLog()
    : driver_(LoadLibraryA("port.dll")), reset_(reinterpret_cast<void (*)()>(GetProcAddress(driver_, "SimReset")))
{
    if (!reset_) throw std::runtime_error("the port.dll beside the benchmark is not the simulated expander");
}

SimEventLog::~SimEventLog()
{
    FreeLibrary(driver_);
}

void SimEventLog::start(const std::string& path)
{
    setenv(i2csim::kLogVariable, path.c_str(), 1);
    reset_();
}

void SimEventLog::stop()
{
    unsetenv(i2csim::kLogVariable);
    reset_();
}

int SimEventLog::countLines(const std::string& path, const std::string& start)
{
    std::ifstream log(path);
    int count = 0;
    // A file that cannot be opened yields no lines, so the count is 0.
    for (std::string line; std::getline(log, line);) count += line.starts_with(start) ? 1 : 0;
    return count;
}

} // namespace benchmark
