#include "library_rule.h"

#include <cstdio>
#include <utility>

namespace fs = std::filesystem;

namespace i2cbus {

namespace {

LibraryHandle fail(const char* fileName, const char* reason)
{
    std::fprintf(stderr, "cannot load %s: %s\n", fileName, reason);
    return nullptr;
}

LibraryHandle open(const LibrarySystem& system, const char* fileName, const fs::path& file)
{
    std::string reason;
    if (LibraryHandle library = system.open(file, reason)) return library;
    return fail(fileName, reason.empty() ? "the loader gives no reason" : reason.c_str());
}

} // namespace

LibraryHandle loadLibrary(const LibrarySystem& system, const char* fileName)
{
    if (!fileName || !*fileName) return fail("a library", "no file name");
    const fs::path name(fileName);
    if (name.has_parent_path()) return open(system, fileName, name);

    // The first file of that name is the one, even when it cannot be loaded:
    // a broken one beside the program is the user's to see, not to be passed over.
    std::vector<fs::path> folders{system.programFolder()};
    bool loaderSearchesRelativeFolders = false;
    for (auto& folder : system.loaderFolders()) {
        if (folder.is_absolute()) {
            folders.push_back(std::move(folder));
        } else {
            loaderSearchesRelativeFolders = true;
        }
    }
    for (const auto& folder : folders) {
        if (!folder.empty() && system.isPresent(folder / name)) return open(system, fileName, folder / name);
    }
    // Beyond these folders the loader has only its cache of system libraries.
    // Its search cannot be told to skip a relative folder (it read its search
    // path at start), so it is asked only when it has none.
    if (loaderSearchesRelativeFolders) {
        return fail(fileName, "not beside the program nor in an absolute folder of the library search path");
    }
    return open(system, fileName, name);
}

EntryAddress libraryEntry(const LibrarySystem& system, LibraryHandle library, const char* name)
{
    return library ? system.entry(library, name) : nullptr;
}

bool freeLibrary(const LibrarySystem& system, LibraryHandle library)
{
    return library && system.close(library);
}

} // namespace i2cbus
