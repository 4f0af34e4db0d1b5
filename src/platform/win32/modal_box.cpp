#include "modal_box.h"

#include "win32_text.h"

// The system's own box; while it is open the program's windows take no
// input, and its loop goes on delivering the timer's ticks.
int ShowModalBox(const std::string& text, const std::string& caption, UINT style)
{
    return MessageBoxW(nullptr, Wide(text).c_str(), Wide(caption).c_str(), style | MB_TASKMODAL);
}
