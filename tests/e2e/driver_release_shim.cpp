// Preloaded into the program: notes on a line of the file that
// E2E_DRIVER_CALLS names each time a port.dll is loaded ("load") and each time
// a handle of it is handed to dlclose ("release"), so that a test can count
// the releases. A release of a handle already released is counted too; that
// is the fault such a test looks for.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void* driverHandle = nullptr;

void note(std::string_view line)
{
    const char* path = std::getenv("E2E_DRIVER_CALLS");
    if (!path) return;
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (write(fd, line.data(), line.size()) < 0) {}
    close(fd);
}

template <class Function>
Function nextFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" void* dlopen(const char* file, int mode)
{
    static const auto next = nextFunction<void* (*)(const char*, int)>("dlopen");
    void* handle = next(file, mode);
    if (handle && file && std::string_view(file).ends_with("/port.dll")) {
        driverHandle = handle;
        note("load\n");
    }
    return handle;
}

extern "C" int dlclose(void* handle)
{
    static const auto next = nextFunction<int (*)(void*)>("dlclose");
    if (handle == driverHandle) note("release\n");
    return next(handle);
}
