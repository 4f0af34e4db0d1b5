/*
 * Shows a MessageBoxA call through ShowModalBox, ignoring the owner window and passing a null text
 * or caption as empty.
 */
#include "modal_box.h"

int MessageBoxA(HWND, const char* text, const char* caption, UINT type)
{
    return ShowModalBox(text ? text : "", caption ? caption : "", type);
}
