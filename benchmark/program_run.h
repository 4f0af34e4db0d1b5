// Runs the real program on the X display named by DISPLAY: times it up to
// its main window being mapped, which is when the window is shown, and takes
// its peak memory over the whole run.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace benchmark {

struct ProgramRun {
    double msToWindowShown; // from just before fork to the server's map notice
    double peakMemoryMb; // max RSS
};

struct ClientPoint {
    int x, y;
};

// Once the window is shown, clicks `click` (if given) as the operator would,
// lets the program run for holdMs and ends it with SIGTERM. `environment`
// is added to the benchmark's own.
ProgramRun runProgram(const std::string& program, const std::string& windowTitle,
    const std::vector<std::string>& environment, std::optional<ClientPoint> click, int holdMs);

// Starts a program found on PATH or by path, with `environment` added to the
// benchmark's own (replacing a variable of the same name); `quiet` sends its
// standard output to /dev/null.
pid_t spawnProgram(std::vector<std::string> arguments, std::vector<std::string> environment, bool quiet = false);

} // namespace benchmark
