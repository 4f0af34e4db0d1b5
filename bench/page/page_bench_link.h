// The bench beside the window in the page: it shows the simulated bus the
// page's driver works.
#pragma once

#include "core/bus.h"

namespace bench {

// From now on, each time the program waits for the operator, the page shows
// the bus's devices (when they changed) and the last whole cycle's diagram.
// The bus must outlive the program.
void linkPageBench(i2csim::Bus& bus);

} // namespace bench
