#include "library_loading.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path ExecutableFolder()
{
    std::error_code error;
    auto exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

// The folders that the dynamic loader searches for a bare name, in its order:
// LD_LIBRARY_PATH as it was at start (an empty element shows as "."), the
// program's run path, the system's folders.
std::vector<fs::path> LoaderFolders()
{
    std::vector<fs::path> folders;
    void* program = dlopen(nullptr, RTLD_NOW);
    if (!program) return folders;
    Dl_serinfo size{};
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::vector<std::max_align_t> storage(size.dls_size / sizeof(std::max_align_t) + 1);
        auto* info = reinterpret_cast<Dl_serinfo*>(storage.data());
        *info = size;
        if (dlinfo(program, RTLD_DI_SERINFO, info) == 0) {
            for (unsigned i = 0; i < info->dls_cnt; ++i) folders.emplace_back(info->dls_serpath[i].dls_name);
        }
    }
    dlclose(program);
    return folders;
}

bool IsPresent(const fs::path& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

HMODULE Fail(const char* fileName, const char* reason)
{
    std::fprintf(stderr, "cannot load %s: %s\n", fileName, reason);
    return nullptr;
}

HMODULE Open(const char* fileName, const fs::path& path)
{
    if (HMODULE module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    const char* reason = dlerror();
    return Fail(fileName, reason ? reason : "the loader gives no reason");
}

} // namespace

HMODULE LoadLibraryA(const char* fileName)
{
    if (!fileName || !*fileName) return Fail("a library", "no file name");
    const fs::path name(fileName);
    if (name.has_parent_path()) return Open(fileName, name);

    // The first file of that name is the one, even when it cannot be loaded:
    // a broken one beside the program is the user's to see, not to be passed over.
    std::vector<fs::path> folders{ExecutableFolder()};
    bool loaderSearchesRelativeFolders = false;
    for (auto& folder : LoaderFolders()) {
        if (folder.is_absolute()) {
            folders.push_back(std::move(folder));
        } else {
            loaderSearchesRelativeFolders = true;
        }
    }
    for (const auto& folder : folders) {
        if (!folder.empty() && IsPresent(folder / name)) return Open(fileName, folder / name);
    }
    // Beyond these folders the loader has only its cache of system libraries.
    // Its search cannot be told to skip a relative folder (it read
    // LD_LIBRARY_PATH at start), so it is asked only when it has none.
    if (loaderSearchesRelativeFolders) {
        return Fail(fileName, "not beside the program nor in an absolute folder of the library search path");
    }
    return Open(fileName, name);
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
