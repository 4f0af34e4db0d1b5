#include "mode_rates.h"

#include "clocks.h"
#include "sim_event_log.h"

#include "stdctrls.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QTimer>

#include <stdexcept>

ModeRun RunMode(TCheckBox& box, double seconds, SimEventLog& log, const std::string& logPath,
                const std::string& operationLine)
{
    auto* button = static_cast<QAbstractButton*>(box.Widget());
    QEventLoop loop;
    log.Start(logPath);
    const double cpuStart = CpuMs();
    const double start = WallMs();
    button->click();
    QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = WallMs() - start;
    const double cpu = CpuMs() - cpuStart;
    button->click();
    log.Stop();

    const int operations = SimEventLog::CountLines(logPath, operationLine);
    if (operations == 0) throw std::runtime_error("no \"" + operationLine + "\" on the bus while " + box.Text() + " ran");
    return {operations / (wall / 1000), cpu / wall};
}
