// i2cbus: the bus cycles of I2C bus check from a shell or a script.
#include "command_line.h"
#include "commands.h"
#include "cycle_output.h"
#include "exit_codes.h"
#include "line_driver.h"
#include "standard_descriptors.h"
#include "stop_signals.h"

#include <iostream>

int main(int argc, char* argv[])
{
    OpenClosedStandardDescriptors();
    StopOnSignals();
    Invocation invocation;
    try {
        const auto parsed = ParseCommandLine({argv + 1, argv + argc});
        if (const auto* request = std::get_if<InfoRequest>(&parsed)) {
            std::cout << (*request == InfoRequest::Help ? kUsage : "i2cbus " I2CBUS_VERSION "\n");
            return 0;
        }
        invocation = std::get<Invocation>(parsed);
    } catch (const CommandLineError& error) {
        std::cerr << "i2cbus: " << error.what() << "\nTry 'i2cbus --help'.\n";
        return static_cast<int>(ExitCode::BadCommandLine);
    }
    try {
        LineDriver driver(invocation.driverFile);
        driver.OpenPort(invocation.port);
        CycleOutput output(std::cout, invocation.json, invocation.trace);
        return static_cast<int>(RunCommand(invocation, driver.Lines(), output));
    } catch (const LineDriverError& error) {
        std::cerr << "i2cbus: " << error.what() << "\n";
        return static_cast<int>(ExitCode::NoLineDriver);
    }
}
