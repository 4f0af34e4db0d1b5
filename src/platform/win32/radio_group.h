// Radio buttons of one parent form a group from the one that starts it
// (WS_GROUP) to the next control that starts another, in window order.
#pragma once

#include <windows.h>

bool IsRadioButton(HWND control);
// Unchecks the other radio buttons of the button's group.
void UncheckGroupMates(HWND button);
