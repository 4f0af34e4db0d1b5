#include "mode_rates.h"

#include "clocks.h"
#include "sim_event_log.h"

#include "stdctrls.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QTimer>

#include <stdexcept>

namespace {

// The first ticks come while the window catches up on its repaints; the rate
// is taken after them.
constexpr int kSettleMs = 500;

// Lets the loop run; it ends between two ticks.
void RunLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

ModeRun RunMode(TCheckBox& box, double seconds, SimEventLog& log, const std::string& logPath,
                const std::string& operationLine)
{
    auto* button = static_cast<QAbstractButton*>(box.Widget());
    log.Start(logPath);
    button->click();
    RunLoopFor(kSettleMs);
    const int operationsBefore = SimEventLog::CountLines(logPath, operationLine);
    const double cpuStart = CpuMs();
    const double start = WallMs();
    RunLoopFor(static_cast<int>(seconds * 1000));
    const double wall = WallMs() - start;
    const double cpu = CpuMs() - cpuStart;
    const int operations = SimEventLog::CountLines(logPath, operationLine) - operationsBefore;
    button->click();
    log.Stop();

    if (operations == 0) throw std::runtime_error("no \"" + operationLine + "\" on the bus while " + box.Text() + " ran");
    return {operations / (wall / 1000), cpu / wall};
}
