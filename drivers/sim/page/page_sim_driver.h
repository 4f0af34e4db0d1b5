// The simulated expander bus in the page's program, worked from the bench
// beside the window.
#pragma once

#include <linedriver/built_in_driver.h>

const BuiltInLineDriver& PageSimDriver();
