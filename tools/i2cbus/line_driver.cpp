/*
 * Loads the line driver library, binds its entry points and keeps both for the life of the object.
 * If any entry point is missing the constructor frees the library before throwing, so a failed
 * construction leaves nothing loaded. openPort opens the port and releases both lines; lines hands
 * out the bound table with the real sleep as its pause, and the destructor unbinds before it frees
 * the module.
 */
#include "line_driver.h"

#include "library_rule.h"
#include "sleep_milliseconds.h"
#include "system_libraries.h"

#include <filesystem>

namespace i2cbus {

namespace {

// A named file is that file: a bare name means the one in the working folder,
// which the search for port.dll never looks at.
std::string libraryPath(const std::optional<std::string>& file)
{
    if (!file) return "port.dll";
    // "drivers/port.dll" has a parent path and is used as given; a bare "port.dll" the user names
    // becomes "./port.dll".
    if (std::filesystem::path(*file).has_parent_path()) return *file;
    return "./" + *file;
}

} // namespace

LineDriver::LineDriver(const std::optional<std::string>& file)
{
    const i2cbus::LibrarySystem& system = systemLibraries();
    const std::string path = libraryPath(file);
    // Messages keep the user's spelling; with no file named they say "port.dll".
    name_ = file ? *file : path;
    module_ = i2cbus::loadLibrary(system, path.c_str());
    if (!module_) throw LineDriverError("Can not load " + name_);
    const std::string missing
        = binding_.bind([&](const char* name) { return i2cbus::libraryEntry(system, module_, name); });
    if (!missing.empty()) {
        i2cbus::freeLibrary(system, module_);
        // The bind result lists the missing names separated by commas, so a comma picks the
        // plural.
        const bool several = missing.find(',') != std::string::npos;
        throw LineDriverError(name_ + " lacks the entry point" + (several ? "s " : " ") + missing);
    }
}

LineDriver::~LineDriver()
{
    binding_.unbind();
    i2cbus::freeLibrary(systemLibraries(), module_);
}

void LineDriver::openPort(const std::string& mode)
{
    if (binding_.OPENCOM(mode.c_str()) == 0)
        throw LineDriverError(name_ + " reports that OPENCOM \"" + mode + "\" failed; nothing was sent");
    // Only after OPENCOM succeeded; a failed open throws first and touches no line.
    binding_.releaseLines();
}

LineOperations LineDriver::lines()
{
    return binding_.lines(sleepMilliseconds);
}

} // namespace i2cbus
