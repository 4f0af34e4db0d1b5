/*
 * Opens and inspects libraries on Windows behind the LibrarySystem interface. systemLibraries
 * hands out one shared instance, and its constructor restricts the process's default DLL search
 * before any load, so later loads, a library's own imports among them, look only beside the
 * program and in System32. open picks the search by the form of the name: a bare name gets
 * kBareNameSearch, a name with a folder is made absolute and gets its own folder and System32.
 * entry and close then work on the handle that open returned.
 */
#include "system_libraries.h"

#include "library_search.h"
#include "system_error_text.h"

#include <windows.h>

#include <vector>

namespace i2cbus {

namespace fs = std::filesystem;

namespace {

// A file named with its folder: its own folder for what it needs, then System32.
constexpr DWORD kPathSearch = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;

fs::path systemFolder()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    const UINT length = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    // GetSystemDirectoryW returns the size it needs when the buffer is too small, so a system
    // folder longer than MAX_PATH, like a failure, gives an empty path.
    if (length == 0 || length >= buffer.size()) return {};
    return fs::path(buffer.data());
}

class Win32Libraries final : public LibrarySystem {
public:
    Win32Libraries() { restrictLibrarySearch(); }

    fs::path programFolder() const override
    {
        std::vector<wchar_t> buffer(MAX_PATH);
        for (;;) {
            const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
            if (length == 0) return {};
            // A length equal to the buffer size means the name was cut short, so the buffer
            // doubles, e.g. 260 to 520, and the call repeats.
            if (length < buffer.size()) return fs::path(buffer.data()).parent_path();
            buffer.resize(buffer.size() * 2);
        }
    }

    std::vector<fs::path> loaderFolders() const override
    {
        const fs::path system = systemFolder();
        // An empty folder list rather than a list holding an empty path.
        if (system.empty()) return {};
        return {system};
    }

    bool isPresent(const fs::path& file) const override
    {
        return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    LibraryHandle open(const fs::path& file, std::string& reason) const override
    {
        // The search flags take only a bare name or a full path.
        std::error_code error;
        // LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR needs a full path, so a relative name with a folder is
        // made absolute first; a bare name stays bare for kBareNameSearch.
        const fs::path full = file.has_parent_path() ? fs::absolute(file, error) : file;
        // A file that is no library gets a message here, not a box on the screen.
        DWORD previousMode = 0;
        SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
        HMODULE library = LoadLibraryExW(full.c_str(), nullptr, file.has_parent_path() ? kPathSearch : kBareNameSearch);
        // Read before the error mode is put back, so that call cannot change the code that the
        // message is made from.
        const DWORD failure = GetLastError();
        SetThreadErrorMode(previousMode, nullptr);
        if (!library) reason = systemErrorText(failure);
        return library;
    }

    EntryAddress entry(LibraryHandle library, const char* name) const override
    {
        return reinterpret_cast<EntryAddress>(GetProcAddress(static_cast<HMODULE>(library), name));
    }

    bool close(LibraryHandle library) const override { return FreeLibrary(static_cast<HMODULE>(library)) != 0; }
};

} // namespace

const LibrarySystem& systemLibraries()
{
    static const Win32Libraries system;
    return system;
}

} // namespace i2cbus
