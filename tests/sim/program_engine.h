// The program's own bus engine on the lines of a test. It shows nothing, and
// its pauses take no time unless the test gives them some.
#pragma once

#include "bus_engine.h"
#include "cycle_results_print.h"
#include "line_access.h"

#include <functional>
#include <utility>

class ProgramEngine : private i2cbus::BusObserver, public i2cbus::BusEngine {
public:
    explicit ProgramEngine(
        LineAccess& lines, std::function<void()> pause = [] {})
        : i2cbus::BusEngine(
            {[&lines](int32_t level) { lines.dtr(level); }, [&lines](int32_t level) { lines.rts(level); },
                [&lines] { return lines.dsr(); }, std::move(pause)},
            *this)
    {
    }
};
