/*
 * Replaces libc's open, close, nanosleep, ioctl, tcgetattr and tcsetattr with extern "C"
 * definitions that fake the device paths registered through the shim functions and hand everything
 * else to the next definition that dlsym(RTLD_NEXT) finds. All of them share one State: the fake
 * paths and their open errors, the descriptors handed out for them, the records in call order,
 * per-request ioctl errors and the modem status TIOCMGET reports. A fake open returns a real
 * /dev/null descriptor, so the other calls can tell a fake only by finding it in fakeDescriptors.
 * reset clears all of it at once.
 */
#include "syscall_shim.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <string_view>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

struct State {
    std::map<std::string, int> fakePaths; // path -> errno of open, 0 to succeed
    // Descriptors of fake opens not yet closed; close removes them, and openFakeDevices counts
    // them.
    std::vector<int> fakeDescriptors;
    std::vector<shim::Record> records;
    std::map<unsigned long, int> ioctlErrors; // request -> errno
    int modemStatus = 0;
};

// Function-local so that calls made before static construction find it, and
// never destroyed, so that calls made during exit (a driver's static port
// closing) still find it.
State& state()
{
    static State& instance = *new State;
    return instance;
}

bool isFake(int fd)
{
    return std::ranges::find(state().fakeDescriptors, fd) != state().fakeDescriptors.end();
}

// RTLD_NEXT skips this object and finds libc's definition, so a wrapper never calls itself.
template <typename Function>
Function* real(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Mirrors the libc convention of -1 with the reason in errno.
int failWith(int error)
{
    errno = error;
    return -1;
}

} // namespace

namespace shim {

void reset()
{
    // Assigning a fresh State keeps the same never-destroyed object that state() hands out.
    state() = State{};
}

void addFakeDevice(const std::string& path, int openError)
{
    // Adding a path again replaces its earlier error.
    state().fakePaths[path] = openError;
}

void failIoctl(unsigned long request, int error)
{
    state().ioctlErrors[request] = error;
}

void setModemStatus(int bits)
{
    state().modemStatus = bits;
}

const std::vector<Record>& records()
{
    return state().records;
}

std::size_t openFakeDevices()
{
    return state().fakeDescriptors.size();
}

} // namespace shim

extern "C" {

int open(const char* path, int flags, ...)
{
    // Looked up once, on the first call.
    static const auto realOpen = real<int(const char*, int, ...)>("open");
    mode_t mode = 0;
    // A mode argument is passed only with O_CREAT or O_TMPFILE, so only then may it be read from
    // the variadic list.
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    const auto fake = state().fakePaths.find(path);
    // A test that forgets to fake a port must not reach a real one, which
    // may well be the machine's console.
    if (fake == state().fakePaths.end() && std::string_view(path).starts_with("/dev/tty")) return failWith(ENODEV);
    // Paths that are not faked keep their flags and mode.
    if (fake == state().fakePaths.end()) return realOpen(path, flags, mode);
    // The open is recorded before the error check, so a fake that fails to open still shows in the
    // records.
    state().records.push_back({shim::Call::Open, path, flags});
    if (fake->second != 0) return failWith(fake->second);
    // /dev/null gives a real descriptor that libc accepts for reads, writes and close.
    const int fd = realOpen("/dev/null", O_RDWR | O_CLOEXEC);
    state().fakeDescriptors.push_back(fd);
    return fd;
}

int close(int fd)
{
    static const auto realClose = real<int(int)>("close");
    // A fake is recorded and forgotten, then its /dev/null descriptor is still closed for real.
    if (isFake(fd)) {
        state().records.push_back({shim::Call::Close});
        std::erase(state().fakeDescriptors, fd);
    }
    return realClose(fd);
}

int nanosleep(const timespec* duration, timespec* left)
{
    static const auto realNanosleep = real<int(const timespec*, timespec*)>("nanosleep");
    // Sleeps count only while a fake device is open, so sleeps elsewhere in a test stay out of the
    // records. The duration is truncated to whole milliseconds: 1 s and 2'500'000 ns give 1002.
    if (!state().fakeDescriptors.empty() && duration)
        state().records.push_back(
            {shim::Call::Sleep, {}, static_cast<int>(duration->tv_sec * 1000 + duration->tv_nsec / 1'000'000)});
    return realNanosleep(duration, left);
}

int ioctl(int fd, unsigned long request, ...) noexcept
{
    static const auto realIoctl = real<int(int, unsigned long, ...)>("ioctl");
    va_list arguments;
    va_start(arguments, request);
    // One pointer is read whatever the request; the line requests this shim handles all pass a
    // pointer to an int.
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (!isFake(fd)) return realIoctl(fd, request, argument);
    auto* bits = static_cast<int*>(argument);
    // Only TIOCMBIS and TIOCMBIC pass bits in, so only they record the int; for TIOCMGET the int
    // is output and 0 is recorded.
    const bool setsLines = request == TIOCMBIS || request == TIOCMBIC;
    state().records.push_back({shim::Call::Ioctl, {}, setsLines ? *bits : 0, request});
    // The call is recorded even when the request then fails.
    if (const auto error = state().ioctlErrors.find(request); error != state().ioctlErrors.end())
        return failWith(error->second);
    // Only TIOCMGET writes back, with the status set through setModemStatus.
    if (request == TIOCMGET) *bits = state().modemStatus;
    return 0;
}

int tcgetattr(int fd, termios* settings) noexcept
{
    static const auto realGet = real<int(int, termios*)>("tcgetattr");
    if (!isFake(fd)) return realGet(fd, settings);
    // The driver always gets zeroed settings from a fake, so what it writes back depends on its
    // own changes alone.
    state().records.push_back({shim::Call::GetAttr});
    *settings = termios{};
    return 0;
}

int tcsetattr(int fd, int when, const termios* settings) noexcept
{
    static const auto realSet = real<int(int, int, const termios*)>("tcsetattr");
    if (!isFake(fd)) return realSet(fd, when, settings);
    // Only the when argument is recorded, not the settings.
    state().records.push_back({shim::Call::SetAttr, {}, when});
    return 0;
}
}
