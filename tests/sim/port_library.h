// The built port.dll, loaded by its path as the program loads it by its name.
#pragma once

#include <dlfcn.h>

#include <cstdlib>

#include "driver/sim_exports.h"
#include "line_access.h"
#include "line_driver_binding.h"
#include "sim_variables.h"

// Tests never touch the shared region of a program that may be running:
// it is off unless a test names one.
inline void* portLibrary()
{
    static void* const handle = [] {
        setenv(i2csim::kRegionVariable, "", 0);
        return dlopen(SIM_PORT_DLL, RTLD_NOW | RTLD_LOCAL);
    }();
    return handle;
}

template <typename Fn>
Fn portEntry(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(portLibrary(), name));
}

// The four exports bound as the program binds them.
class DllLines final : public LineAccess {
public:
    DllLines() { binding_.bind(portEntry<i2cbus::EntryAddress>); }

    void dtr(int level) override { binding_.DTR(level); }
    void rts(int level) override { binding_.RTS(level); }
    int dsr() override { return binding_.DSR(); }
    const i2cbus::LineDriverBinding& binding() const { return binding_; }

private:
    i2cbus::LineDriverBinding binding_;
};
