/*
 * Answers the library loader's questions on POSIX through the dynamic linker: where the program
 * lives, which folders dlopen searches, whether a file exists, and opening, looking up and closing
 * libraries. One shared instance serves all callers.
 */
#include "system_libraries.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cstddef>
#include <system_error>

namespace i2cbus {

namespace fs = std::filesystem;

namespace {

class PosixLibraries final : public i2cbus::LibrarySystem {
public:
    fs::path programFolder() const override
    {
        std::error_code error;
        // /proc/self/exe links to the running program; without it the folder is empty.
        auto exe = fs::read_symlink("/proc/self/exe", error);
        return error ? fs::path() : exe.parent_path();
    }

    // LD_LIBRARY_PATH as it was at start (an empty element shows as "."),
    // the program's run path, the system's folders.
    std::vector<fs::path> loaderFolders() const override
    {
        std::vector<fs::path> folders;
        // A null name gives a handle to the main program, whose search path dlinfo reports.
        void* program = dlopen(nullptr, RTLD_NOW);
        if (!program) return folders;
        Dl_serinfo size{};
        if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0) {
            // Rounded up in max_align_t units, so the buffer is aligned for Dl_serinfo.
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

    bool isPresent(const fs::path& file) const override
    {
        struct stat status {};
        // lstat, so a dangling symbolic link still counts as present.
        return lstat(file.c_str(), &status) == 0;
    }

    i2cbus::LibraryHandle open(const fs::path& file, std::string& reason) const override
    {
        if (void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
        const char* error = dlerror();
        // reason becomes empty when dlerror has nothing to report.
        reason = error ? error : "";
        return nullptr;
    }

    i2cbus::EntryAddress entry(i2cbus::LibraryHandle library, const char* name) const override
    {
        return reinterpret_cast<i2cbus::EntryAddress>(dlsym(library, name));
    }

    bool close(i2cbus::LibraryHandle library) const override { return dlclose(library) == 0; }
};

} // namespace

const i2cbus::LibrarySystem& systemLibraries()
{
    static const PosixLibraries system;
    return system;
}

} // namespace i2cbus
