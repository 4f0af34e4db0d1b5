/*
 * Loads port.dll when constructed and binds its DTR and RTS exports as the engine's line setters,
 * its DSR export as the line getter, and a 1 ms SleepMilliseconds as the pause. The library is
 * freed in the destructor.
 */
#include "driver_engine.h"

#include "sleep_milliseconds.h"

#include <linedriver/port_dll.h>

#include <stdexcept>
#include <string>

namespace {

template <class Function>
Function Export(HMODULE driver, const char* name)
{
    const auto function = reinterpret_cast<Function>(GetProcAddress(driver, name));
    if (!function) throw std::runtime_error(std::string("the port.dll beside the benchmark has no ") + name);
    return function;
}

} // namespace

// driver_ is declared before bus_, so the library is loaded before bus_'s initializer looks up the
// exports.
DriverEngine::DriverEngine()
    : driver_(LoadLibraryA("port.dll")),
      bus_({Export<SetLineFn>(driver_, "DTR"), Export<SetLineFn>(driver_, "RTS"), Export<GetLineFn>(driver_, "DSR"),
               [] { SleepMilliseconds(1); }},
          nothingShown_)
{
}

DriverEngine::~DriverEngine()
{
    FreeLibrary(driver_);
}
