/*
 * Finds a radio button's group among its siblings by WS_GROUP and clears the other buttons'
 * checks.
 */
#include "radio_group.h"

bool IsRadioButton(HWND control)
{
    wchar_t windowClass[8] = {};
    GetClassNameW(control, windowClass, 8);
    return lstrcmpiW(windowClass, L"BUTTON") == 0
        && (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

void UncheckGroupMates(HWND button)
{
    HWND first = button;
    // Back to the group's first window: the nearest one with WS_GROUP, or else the first sibling.
    while (!(GetWindowLongPtrW(first, GWL_STYLE) & WS_GROUP) && GetWindow(first, GW_HWNDPREV))
        first = GetWindow(first, GW_HWNDPREV);
    for (HWND mate = first; mate; mate = GetWindow(mate, GW_HWNDNEXT)) {
        // The next window that starts a group ends this one.
        if (mate != first && (GetWindowLongPtrW(mate, GWL_STYLE) & WS_GROUP)) break;
        if (mate != button && IsRadioButton(mate)) SendMessageW(mate, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}
