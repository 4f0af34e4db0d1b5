// The five commands of i2cbus on an open port.
#pragma once

#include "command_line.h"
#include "cycle_output.h"
#include "exit_codes.h"
#include "line_operations.h"

namespace i2cbus {

// light and poll run until their cycles are done or a stop signal came; the
// other commands run to their end, so a signal never cuts a result short.
// Every command ends after the cycle whose output could not be written.
ExitCode runCommand(const Invocation& invocation, LineOperations lines, CycleOutput& output);

} // namespace i2cbus
