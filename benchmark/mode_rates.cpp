#include "mode_rates.h"

#include "clocks.h"
#include "process_cpu_time.h"
#include "sim_event_log.h"

#include "stdctrls.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>

namespace benchmark {

namespace {

// The first ticks come while the window catches up on its repaints; the rate
// is taken after them.
constexpr int kSettleMs = 500;

// Lets the loop run; it ends between two ticks.
void runLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

ModeRun runMode(TCheckBox& box, QTimer& timer, double seconds, SimEventLog& log, const std::string& logPath,
    const std::string& operationLine)
{
    auto* button = static_cast<QAbstractButton*>(box.Widget());
    log.start(logPath);
    button->click();
    runLoopFor(kSettleMs);
    const int operationsBefore = SimEventLog::countLines(logPath, operationLine);
    // Connected after the window's handler, so it runs when the tick's work is done.
    std::vector<double> tickEnds;
    const auto ticks = QObject::connect(&timer, &QTimer::timeout, [&tickEnds] { tickEnds.push_back(wallMs()); });
    const double cpuStart = cpuMs();
    const double start = wallMs();
    runLoopFor(static_cast<int>(seconds * 1000));
    const double wall = wallMs() - start;
    const double cpu = cpuMs() - cpuStart;
    QObject::disconnect(ticks);
    const int operations = SimEventLog::countLines(logPath, operationLine) - operationsBefore;
    button->click();
    log.stop();

    if (operations == 0)
        throw std::runtime_error("no \"" + operationLine + "\" on the bus while " + box.Text() + " ran");
    if (std::abs(operations - static_cast<int>(tickEnds.size())) > 1)
        throw std::runtime_error(std::to_string(tickEnds.size()) + " ticks made " + std::to_string(operations) + " \""
            + operationLine + "\" while " + box.Text() + " ran");
    ModeRun run{operations / (wall / 1000), cpu / wall, {}};
    for (size_t i = 1; i < tickEnds.size(); ++i) run.tickPeriodsMs.push_back(tickEnds[i] - tickEnds[i - 1]);
    return run;
}

} // namespace benchmark
