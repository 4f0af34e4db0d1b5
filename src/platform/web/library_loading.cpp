/*
 * Provides the Windows library calls over a table of built-in export maps keyed by name.
 * LoadLibraryA finds a registered map and returns its address as the module handle, GetProcAddress
 * looks an entry up in that map, and FreeLibrary releases nothing.
 */
#include "built_in_libraries.h"

#include "page_link.h"

#include <cstdio>

namespace {

std::map<std::string, TLibraryExports>& Libraries()
{
    static std::map<std::string, TLibraryExports> libraries;
    return libraries;
}

} // namespace

void RegisterBuiltInLibrary(const std::string& name, TLibraryExports exports)
{
    // Registering a name again replaces its exports in the same map node, so a handle already
    // returned stays valid.
    Libraries()[name] = std::move(exports);
}

HMODULE LoadLibraryA(const char* fileName)
{
    const std::string name = fileName ? fileName : "";
    // A request for port.dll is answered with the line driver chosen on the page; any other name
    // is looked up as given.
    const std::string driver = name == "port.dll" ? ChosenLineDriver() : name;
    auto found = Libraries().find(driver);
    if (found == Libraries().end()) {
        std::fprintf(stderr, "cannot load %s: no line driver \"%s\" in the page\n", name.c_str(), driver.c_str());
        return nullptr;
    }
    return &found->second;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    if (!module || !name) return nullptr;
    const auto& exports = *static_cast<const TLibraryExports*>(module);
    auto found = exports.find(name);
    return found == exports.end() ? nullptr : found->second;
}

BOOL FreeLibrary(HMODULE module)
{
    // Any non-null handle reports success.
    return module != nullptr;
}
