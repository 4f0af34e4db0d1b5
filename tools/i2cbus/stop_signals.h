// SIGINT and SIGTERM ask a running command to stop: the cycle under way
// finishes, no other begins, and the program ends as usual.
#pragma once

void StopOnSignals();
bool StopRequested();
