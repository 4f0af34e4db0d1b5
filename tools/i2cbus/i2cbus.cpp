// i2cbus: the bus cycles of I2C bus check from a shell or a script.
#include "command_line.h"
#include "commands.h"
#include "cycle_output.h"
#include "exit_codes.h"
#include "line_driver.h"
#include "standard_descriptors.h"
#include "stop_signals.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

using namespace i2cbus;

namespace {

// The reason is printed only when there is one, so an unknown cause leaves no dangling colon.
int outputFailed(const std::string& reason)
{
    std::cerr << "i2cbus: cannot write to standard output" << (reason.empty() ? "" : ": " + reason) << "\n";
    return static_cast<int>(ExitCode::OutputFailed);
}

int showInfo(InfoRequest request)
{
    // Cleared first so that an errno left by an earlier call is not reported as the cause of this
    // write's failure.
    errno = 0;
    // The flush makes a failed write show on the stream now, before the exit status is chosen.
    std::cout << (request == InfoRequest::Help ? kUsage : "i2cbus " I2CBUS_VERSION "\n") << std::flush;
    if (!std::cout) return outputFailed(errno ? std::strerror(errno) : "");
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    openClosedStandardDescriptors();
    // Installed before the command line is read, so a stop signal at any later point is only
    // recorded.
    stopOnSignals();
    Invocation invocation;
    try {
        const auto parsed = parseCommandLine({argv + 1, argv + argc});
        if (const auto* request = std::get_if<InfoRequest>(&parsed)) return showInfo(*request);
        invocation = std::get<Invocation>(parsed);
    } catch (const CommandLineError& error) {
        std::cerr << "i2cbus: " << error.what() << "\nTry 'i2cbus --help'.\n";
        return static_cast<int>(ExitCode::BadCommandLine);
    }
    try {
        // The driver outlives the output and the lines table it hands out; once constructed, its
        // destructor frees the library on every way out of this block, a thrown LineDriverError
        // included.
        LineDriver driver(invocation.driverFile);
        driver.openPort(invocation.portMode);
        CycleOutput output(std::cout, invocation.json, invocation.trace);
        const ExitCode outcome = runCommand(invocation, driver.lines(), output);
        // A failed write outranks the command's own outcome: the script gets OutputFailed even
        // when every byte was acknowledged.
        if (output.failed()) return outputFailed(*output.failure());
        return static_cast<int>(outcome);
    } catch (const LineDriverError& error) {
        std::cerr << "i2cbus: " << error.what() << "\n";
        return static_cast<int>(ExitCode::NoPort);
    }
}
