#include "line_driver.h"

#include "library_loading.h"
#include "sleep_milliseconds.h"

#include <filesystem>

namespace {

// A named file is that file: a bare name means the one in the working folder,
// which the search for port.dll never looks at.
std::string LibraryPath(const std::optional<std::string>& file)
{
    if (!file) return "port.dll";
    if (std::filesystem::path(*file).has_parent_path()) return *file;
    return "./" + *file;
}

template <class Function>
Function EntryPoint(void* module, const char* name, std::string& missing)
{
    auto entry = reinterpret_cast<Function>(GetProcAddress(module, name));
    if (!entry) missing += std::string(missing.empty() ? "" : ", ") + name;
    return entry;
}

} // namespace

LineDriver::LineDriver(const std::optional<std::string>& file)
{
    const std::string path = LibraryPath(file);
    name_ = file ? *file : path;
    module_ = LoadLibraryA(path.c_str());
    if (!module_) throw LineDriverError("Can not load " + name_);
    std::string missing;
    dtr_ = EntryPoint<SetLineFn>(module_, "DTR", missing);
    rts_ = EntryPoint<SetLineFn>(module_, "RTS", missing);
    dsr_ = EntryPoint<GetLineFn>(module_, "DSR", missing);
    openCom_ = EntryPoint<OpenComFn>(module_, "OPENCOM", missing);
    if (!missing.empty()) {
        FreeLibrary(module_);
        const bool several = missing.find(',') != std::string::npos;
        throw LineDriverError(name_ + " lacks the entry point" + (several ? "s " : " ") + missing);
    }
}

LineDriver::~LineDriver()
{
    FreeLibrary(module_);
}

void LineDriver::OpenPort(const std::string& mode)
{
    if (openCom_(mode.c_str()) == 0)
        throw LineDriverError(name_ + " reports that OPENCOM \"" + mode + "\" failed; nothing was sent");
    dtr_(1);
    rts_(1);
}

TLineOperations LineDriver::Lines()
{
    return {[this](int32_t level) { dtr_(level); }, [this](int32_t level) { rts_(level); }, [this] { return dsr_(); },
        [] { SleepMilliseconds(1); }};
}
