#include "program_run.h"

#include "clocks.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace benchmark {

namespace {

constexpr double kBoundMs = 20000; // only keeps a broken start from hanging the benchmark

class XConnection {
public:
    XConnection() : display_(XOpenDisplay(nullptr))
    {
        if (!display_) throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    }
    ~XConnection() { XCloseDisplay(display_); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    operator Display*() const { return display_; }

private:
    Display* display_;
};

std::string titleOf(Display* display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long length = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &length, &after, &data);
    if (!data) return {};
    std::string title(reinterpret_cast<char*>(data), length);
    XFree(data);
    return title;
}

// The top-level window with the title, once the server has mapped it; 0 if
// the program ends first or the bound runs out.
Window waitForMappedWindow(Display* display, const std::string& title, pid_t program, double deadline)
{
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (wallMs() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && titleOf(display, event.xmap.window) == title) return event.xmap.window;
        }
        siginfo_t ended{};
        if (waitid(P_PID, static_cast<id_t>(program), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid)
            return 0;
        poll(&connection, 1, 50);
    }
    return 0;
}

// The way the team's window tests click: the pointer moved into the window, button 1.
void clickAt(Window window, ClientPoint point)
{
    const pid_t xdotool = spawnProgram({"xdotool", "mousemove", "--window", std::to_string(window),
                                           std::to_string(point.x), std::to_string(point.y), "click", "1"},
        {});
    int status = 0;
    waitpid(xdotool, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("xdotool could not click");
}

// Ends the program however the run is left; End() gives its resource usage.
class RunningProgram {
public:
    explicit RunningProgram(pid_t pid) : pid_(pid) {}
    ~RunningProgram()
    {
        if (pid_) end();
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    pid_t pid() const { return pid_; }

    rusage end()
    {
        rusage usage{};
        kill(pid_, SIGTERM);
        wait4(pid_, nullptr, 0, &usage);
        pid_ = 0;
        return usage;
    }

private:
    pid_t pid_;
};

} // namespace

pid_t spawnProgram(std::vector<std::string> arguments, std::vector<std::string> environment, bool quiet)
{
    std::vector<char*> argv, envp;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A variable given replaces the inherited one: getenv takes the first of
    // two entries with one name, which would be the benchmark's own.
    const auto given = [&environment](std::string_view entry) {
        const auto name = entry.substr(0, entry.find('=') + 1);
        return std::ranges::any_of(
            environment, [&name](const std::string& variable) { return variable.starts_with(name); });
    };
    for (char** entry = environ; *entry; ++entry)
        if (!given(*entry)) envp.push_back(*entry);
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    // Spawned, not forked: copying this process's page tables would count
    // some milliseconds of the benchmark's own into a program's start.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
    return pid;
}

ProgramRun runProgram(const std::string& program, const std::string& windowTitle,
    const std::vector<std::string>& environment, std::optional<ClientPoint> click, int holdMs)
{
    XConnection display;
    XSelectInput(display, DefaultRootWindow(static_cast<Display*>(display)), SubstructureNotifyMask);
    XSync(display, False);

    const double start = wallMs();
    RunningProgram running(spawnProgram({program}, environment));
    const Window window = waitForMappedWindow(display, windowTitle, running.pid(), start + kBoundMs);
    const double shown = wallMs();
    if (!window) throw std::runtime_error(program + " showed no window \"" + windowTitle + "\"");
    if (click) clickAt(window, *click);
    usleep(static_cast<useconds_t>(holdMs) * 1000);
    const rusage usage = running.end();
    return {shown - start, static_cast<double>(usage.ru_maxrss) * 1024 / 1e6};
}

} // namespace benchmark
