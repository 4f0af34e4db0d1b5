/*
 * Lets the dialog manager take messages for form windows before normal dispatch.
 */
#include "loop_message.h"

#include "form_window.h"

void HandleLoopMessage(MSG& message)
{
    HWND form = GetAncestor(message.hwnd, GA_ROOT);
    if (form && dynamic_cast<FormWindow*>(Win32Window::Of(form)) && IsDialogMessageW(form, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}
