// The running light and the polling through the window's own timer and the
// Qt event loop, as the operator starts them.
#pragma once

#include <string>
#include <vector>

class QTimer;
class TCheckBox;

namespace benchmark {

class SimEventLog;

struct ModeRun {
    // Over the whole run: bus operations per second, and process time over
    // wall time.
    double busOperationsPerSecond;
    double cpuShare;
    // From the end of one tick to the end of the next, one per bus operation.
    std::vector<double> tickPeriodsMs;
};

// Checks the box, lets the loop settle and then run for `seconds`, unchecks
// the box. Counts, over those seconds, the simulated expander's log lines
// that begin with `operationLine`, and times the ticks of `timer`; each tick
// must make one such operation.
ModeRun runMode(TCheckBox& box, QTimer& timer, double seconds, SimEventLog& log, const std::string& logPath,
    const std::string& operationLine);

} // namespace benchmark
