#include "loaded_driver.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace {

template <typename Function>
Function entry(void* handle, const char* name)
{
    void* address = dlsym(handle, name);
    if (!address) throw std::runtime_error(std::string("port.dll lacks ") + name);
    return reinterpret_cast<Function>(address);
}

} // namespace

LoadedDriver::LoadedDriver() : handle_(dlopen(SERIAL_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL))
{
    if (!handle_) throw std::runtime_error(dlerror());
    opencom = entry<OpenComFn>(handle_, "OPENCOM");
    dtr = entry<SetLineFn>(handle_, "DTR");
    rts = entry<SetLineFn>(handle_, "RTS");
    dsr = entry<GetLineFn>(handle_, "DSR");
}

LoadedDriver::~LoadedDriver()
{
    unload();
}

void LoadedDriver::unload()
{
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}
