/*
 * Opens the driver library at SERIAL_DRIVER_PATH and binds its entries, throwing if the library
 * won't open or bind reports a missing entry name; unload unbinds before closing.
 */
#include "loaded_driver.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>

LoadedDriver::LoadedDriver() : handle_(dlopen(SERIAL_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL))
{
    if (!handle_) throw std::runtime_error(dlerror());
    const std::string missing = binding_.bind(
        [this](const char* name) { return reinterpret_cast<i2cbus::EntryAddress>(dlsym(handle_, name)); });
    if (!missing.empty()) throw std::runtime_error("port.dll lacks " + missing);
}

LoadedDriver::~LoadedDriver()
{
    unload();
}

void LoadedDriver::unload()
{
    binding_.unbind();
    if (handle_) dlclose(handle_);
    // Clearing the handle makes the destructor's unload skip dlclose after an explicit unload.
    handle_ = nullptr;
}
