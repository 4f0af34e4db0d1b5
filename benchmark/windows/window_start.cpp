/*
 * Times a program from its start until it shows its window. StartedProcess owns the process
 * handles, and msToWindowShown polls every millisecond for a visible top-level window of that
 * process with the title, then posts WM_CLOSE and waits for the process to end. Every wait is
 * bounded by kBoundMs. The destructor terminates any process still running.
 */
#include "window_start.h"

#include "clocks.h"
#include "win32_text.h"

#include <windows.h>

#include <stdexcept>

namespace benchmark {

namespace {

constexpr DWORD kBoundMs = 20000; // only keeps a broken start from hanging the benchmark

class StartedProcess {
public:
    explicit StartedProcess(const std::filesystem::path& program)
    {
        // The path is quoted as the command line's first word, so a path with spaces stays one
        // argument.
        std::wstring commandLine = L"\"" + program.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(
                program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
            throw std::runtime_error("cannot start " + program.string());
    }
    ~StartedProcess()
    {
        // ended(0) only polls. A process still running here, for example after an error was
        // thrown, is killed with exit code 1 before its handles close.
        if (!ended(0)) TerminateProcess(info_.hProcess, 1);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    DWORD id() const { return info_.dwProcessId; }
    bool ended(DWORD waitMs) const { return WaitForSingleObject(info_.hProcess, waitMs) == WAIT_OBJECT_0; }

private:
    PROCESS_INFORMATION info_{};
};

// The benchmark's own window bears the same title: only the new process's counts.
HWND visibleWindowOf(DWORD process, const std::wstring& title)
{
    for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, title.c_str()); window;
         window = FindWindowExW(nullptr, window, nullptr, title.c_str())) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

} // namespace

double msToWindowShown(const std::filesystem::path& program, const std::string& title)
{
    const std::wstring wideTitle = Wide(title);
    const double start = wallMs();
    const StartedProcess started(program);
    HWND window = nullptr;
    while (!(window = visibleWindowOf(started.id(), wideTitle))) {
        if (started.ended(0)) throw std::runtime_error(program.string() + " ended before showing its window");
        if (wallMs() - start > kBoundMs) throw std::runtime_error(program.string() + " showed no window");
        Sleep(1);
    }
    // The time is taken before WM_CLOSE is sent, so the shutdown is not counted.
    const double shown = wallMs() - start;
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (!started.ended(kBoundMs)) throw std::runtime_error(program.string() + " did not end on WM_CLOSE");
    return shown;
}

} // namespace benchmark
