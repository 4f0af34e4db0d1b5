// The running light and the polling through the window's own timer and the
// Qt event loop, as the operator starts them.
#pragma once

#include <string>

class TCheckBox;
class SimEventLog;

struct ModeRun {
    double busOperationsPerSecond;
    double cpuShare; // process time over wall time
};

// Checks the box, lets the loop settle and then run for `seconds`, unchecks
// the box. Counts, over those seconds, the simulated expander's log lines
// that begin with `operationLine`.
ModeRun RunMode(TCheckBox& box, double seconds, SimEventLog& log, const std::string& logPath,
                const std::string& operationLine);
