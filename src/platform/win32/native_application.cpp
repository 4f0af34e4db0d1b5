// The application for the session: the system's set-up for the program's
// lifetime and the message loop that the dialog manager takes part in.
#include "back_end.h"
#include "form_window.h"
#include "library_search.h"
#include "loop_message.h"
#include "program_resources.h"
#include "win32_text.h"

#include <commctrl.h>
#include <timeapi.h>

#include <cstdio>
#include <filesystem>
#include <vector>

struct NativeApplication {
    explicit NativeApplication(TApplication& application)
    {
        i2cbus::restrictLibrarySearch();
        // The form's pixels are the screen's, scaled by its DPI; the system
        // does not stretch the window's bitmap.
        SetProcessDPIAware();
        // A pause is 1 ms, not the default tick of 15.6 ms.
        timeBeginPeriod(1);
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        FormWindow::sessionEnded = std::bind_front(&TApplication::EndSession, &application);
    }
    ~NativeApplication()
    {
        FormWindow::sessionEnded = nullptr;
        timeEndPeriod(1);
    }
    NativeApplication(const NativeApplication&) = delete;
    NativeApplication& operator=(const NativeApplication&) = delete;
};

std::shared_ptr<NativeApplication> StartNativeApplication(int&, char**, TApplication& application)
{
    return std::make_shared<NativeApplication>(application);
}

String ProgramPath(int, char**)
{
    std::vector<wchar_t> path(MAX_PATH);
    while (GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())) >= path.size())
        path.resize(path.size() * 2);
    return Narrow(std::filesystem::path(path.data()).generic_wstring());
}

bool ShowProgramIcon()
{
    return ProgramIcon() != nullptr;
}

void Warn(const String& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

void RunMessageLoop(NativeApplication&, const bool& terminated)
{
    MSG message;
    while (!terminated && GetMessageW(&message, nullptr, 0, 0) > 0) HandleLoopMessage(message);
}

void StopMessageLoop()
{
    PostQuitMessage(0);
}

namespace {

// The system's message box, answered as its OK would.
BOOL CALLBACK AnswerMessageBox(HWND window, LPARAM)
{
    wchar_t windowClass[8] = {};
    GetClassNameW(window, windowClass, 8);
    if (lstrcmpW(windowClass, L"#32770") == 0) PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

} // namespace

void CloseModalBox()
{
    EnumThreadWindows(GetCurrentThreadId(), AnswerMessageBox, 0);
}
