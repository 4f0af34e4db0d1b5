/*
 * Checks the condition, then lets Qt process events for up to 5 ms, until it holds or more than
 * boundMs have passed.
 */
#include "event_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

bool RunLoopUntil(const std::function<bool()>& condition, int boundMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > boundMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
