// SIGINT, SIGTERM and SIGHUP (on Windows Ctrl+C, Ctrl+Break and a closed
// console) ask a running command to stop: the cycle under way finishes, no
// other begins, and the program ends as usual, its driver unloaded so that
// the driver's files are complete. A second one while the first is pending
// ends the program at once.
#pragma once

namespace i2cbus {

void stopOnSignals();
bool stopRequested();

} // namespace i2cbus
