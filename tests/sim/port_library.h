// The built port.dll, loaded by its path as the program loads it by its name.
#pragma once

#include <dlfcn.h>

#include <cstdlib>

#include "driver/sim_exports.h"
#include "line_access.h"
#include "linedriver/port_dll.h"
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

class DllLines final : public LineAccess {
public:
    void dtr(int level) override { dtr_(level); }
    void rts(int level) override { rts_(level); }
    int dsr() override { return dsr_(); }

private:
    SetLineFn dtr_ = portEntry<SetLineFn>("DTR");
    SetLineFn rts_ = portEntry<SetLineFn>("RTS");
    GetLineFn dsr_ = portEntry<GetLineFn>("DSR");
};
