/*
 * Serves line drivers from a map held in the program instead of from files: RegisterBuiltInLibrary
 * fills the map by name, open hands out a pointer to a map entry as the library handle, and entry
 * looks a function name up in that entry. A request for "port.dll" stands for the driver the
 * operator chose on the page.
 */
#include "built_in_libraries.h"
#include "page_link.h"
#include "platform_library_system.h"

namespace {

// A function-local static is built on first use, so registrations made during other static
// initialisation still find it.
std::map<std::string, LibraryExports>& Libraries()
{
    static std::map<std::string, LibraryExports> libraries;
    return libraries;
}

class PageLibrarySystem : public i2cbus::LibrarySystem {
public:
    std::filesystem::path programFolder() const override { return "/"; }
    std::vector<std::filesystem::path> loaderFolders() const override { return {}; }
    bool isPresent(const std::filesystem::path& file) const override { return Find(file) != nullptr; }

    i2cbus::LibraryHandle open(const std::filesystem::path& file, std::string& reason) const override
    {
        auto* exports = Find(file);
        // The reason is only set on failure; the handle is then null.
        if (!exports) reason = "no line driver \"" + DriverName(file) + "\" in the page";
        return exports;
    }

    i2cbus::EntryAddress entry(i2cbus::LibraryHandle library, const char* name) const override
    {
        // The handle is the pointer that Find returned into the map.
        const auto& exports = *static_cast<const LibraryExports*>(library);
        auto found = exports.find(name);
        return found == exports.end() ? nullptr : found->second;
    }

    // Nothing was loaded, so there is nothing to unload.
    bool close(i2cbus::LibraryHandle) const override { return true; }

private:
    static std::string DriverName(const std::filesystem::path& file)
    {
        const auto name = file.filename().string();
        // Only the file name counts, so any folder part is ignored.
        return name == "port.dll" ? ChosenLineDriver() : name;
    }

    static LibraryExports* Find(const std::filesystem::path& file)
    {
        auto found = Libraries().find(DriverName(file));
        return found == Libraries().end() ? nullptr : &found->second;
    }
};

} // namespace

void RegisterBuiltInLibrary(const std::string& name, LibraryExports exports)
{
    // Registering a name again replaces its earlier exports.
    Libraries()[name] = std::move(exports);
}

const i2cbus::LibrarySystem& PlatformLibrarySystem()
{
    static const PageLibrarySystem system;
    return system;
}
