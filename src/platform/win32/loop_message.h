// One message of the program's loop, as the loop handles it: the dialog
// manager's keys first (Tab, the arrow keys, Enter, Escape, Alt with an
// underlined letter), then the window it is for.
#pragma once

#include <windows.h>

void HandleLoopMessage(MSG& message);
