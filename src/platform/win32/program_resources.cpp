/*
 * Loads the running module's RCDATA resources by name, and builds the program's icon from one of
 * them once.
 */
#include "program_resources.h"

#include "win32_text.h"
#include "xpm_image.h"

std::optional<String> ProgramResource(const String& resource)
{
    // ":/MAINICON" looks up "MAINICON".
    const auto name = Wide(resource.starts_with(":/") ? resource.substr(2) : resource);
    HRSRC found = FindResourceW(nullptr, name.c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    // The data has no terminator; SizeofResource gives its length.
    return String(static_cast<const char*>(data), SizeofResource(nullptr, found));
}

HICON ProgramIcon()
{
    // Built on the first call; a missing picture caches nullptr.
    static const HICON icon = [] {
        const auto source = ProgramResource(":/MAINICON");
        return source ? MakeIcon(ReadXpmSource(*source)) : nullptr;
    }();
    return icon;
}
