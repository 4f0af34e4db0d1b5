// What a platform offers for loading a line driver. Which file is loaded is
// the core's rule (library_rule.h); a platform only names its folders and
// opens, searches and closes files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace i2cbus {

using LibraryHandle = void*;
using EntryAddress = void (*)();

class LibrarySystem {
public:
    virtual ~LibrarySystem() = default;

    // The running program's folder; empty when the platform cannot tell.
    virtual std::filesystem::path programFolder() const = 0;
    // The folders the platform's own loader searches for a bare name, in its order.
    virtual std::vector<std::filesystem::path> loaderFolders() const = 0;
    virtual bool isPresent(const std::filesystem::path& file) const = 0;
    // A bare name is left to the loader's own search. Null on failure, with
    // the loader's reason (empty when it gives none).
    virtual LibraryHandle open(const std::filesystem::path& file, std::string& reason) const = 0;
    virtual EntryAddress entry(LibraryHandle library, const char* name) const = 0;
    virtual bool close(LibraryHandle library) const = 0;
};

} // namespace i2cbus
