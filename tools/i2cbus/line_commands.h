// The commands that look at the lines themselves rather than at a device:
// lines, recover, and the idle-line test before every other command.
#pragma once

#include "command_line.h"
#include "cycle_output.h"
#include "exit_codes.h"
#include "line_operations.h"

namespace i2cbus {

extern const char* const kIdleLowProblem;

ExitCode runLineCheck(const Invocation& invocation, const LineOperations& lines, CycleOutput& output);
// Nine clock pulses and a STOP, as the Linux kernel's I2C bus recovery
// makes them, then whether SDA is released.
ExitCode recoverBus(const LineOperations& lines, CycleOutput& output);
// With the bus idle the data line must read high: low, every device would
// seem to acknowledge.
bool dataLineReadsLowWhenIdle(const LineOperations& lines);

} // namespace i2cbus
