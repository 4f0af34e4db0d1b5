// The simulated expander bus in the page's program, worked from the bench
// beside the window.
#pragma once

#include <linedriver/built_in_driver.h>

#include "core/bus.h"

namespace i2csim {

const BuiltInLineDriver& pageSimDriver();

// The bus the driver works, for the page's bench to show (bench/page).
Bus& pageSimBus();

} // namespace i2csim
