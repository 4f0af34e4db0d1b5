/*
 * Builds the setups for running i2cbus. Run uses the simulated driver and forces the shared-region
 * variable empty unless the caller set it. i2cbusOnRecorder uses the logging recorder, with pause
 * logging preloaded and DSR answers scripted.
 */
#include "i2cbus_fixture.h"

#include "recorder_variables.h"

#include <sim_variables.h>

#include <utility>

ProcessEnd I2cbusTest::Run(const std::vector<std::string>& arguments, EnvironmentChanges environment) const
{
    ProcessSetup setup;
    setup.environment = std::move(environment);
    setup.arguments = {I2CBUS_PROGRAM};
    setup.arguments.insert(setup.arguments.end(), arguments.begin(), arguments.end());
    // try_emplace keeps a value the caller gave and adds the empty one only when none was given.
    setup.environment.try_emplace(i2csim::kRegionVariable, "");
    return runToEnd(setup);
}

ProcessSetup i2cbusOnRecorder(const std::filesystem::path& recording, const std::vector<std::string>& arguments)
{
    ProcessSetup setup;
    setup.arguments = {I2CBUS_PROGRAM, "--driver", LOGGING_RECORDER};
    setup.arguments.insert(setup.arguments.end(), arguments.begin(), arguments.end());
    setup.environment[RECORDER_LOG_VARIABLE] = recording.string();
    setup.environment["LD_PRELOAD"] = PAUSE_LOG;
    setup.environment[RECORDER_DSR_VARIABLE] = afterIdleReading("0");
    return setup;
}

std::string afterIdleReading(const std::string& readings)
{
    // afterIdleReading("0") gives "1,0": the idle line first reads high, then the given readings
    // follow.
    return "1," + readings;
}
