#include "winapi.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

HMODULE Open(const std::filesystem::path& path)
{
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

HMODULE LoadLibraryA(const char* fileName)
{
    if (!fileName || !*fileName) return nullptr;
    const std::filesystem::path name(fileName);
    if (name.has_parent_path()) return Open(name);

    auto folder = ExecutableFolder();
    if (!folder.empty()) {
        auto beside = folder / name;
        if (std::filesystem::exists(beside)) return Open(beside);
    }
    // dlopen with a bare name searches only the system's paths, never ".".
    return Open(name);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    if (!module) return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL FreeLibrary(HMODULE module)
{
    return module && dlclose(module) == 0;
}
