// The built port.dll, loaded with dlopen so that its real exports are tested.
#pragma once

#include "linedriver/port_dll.h"

class LoadedDriver {
public:
    LoadedDriver();
    LoadedDriver(const LoadedDriver&) = delete;
    LoadedDriver& operator=(const LoadedDriver&) = delete;
    ~LoadedDriver();

    // Unloads the library now; the entry points must not be used afterwards.
    void unload();

    OpenComFn opencom = nullptr;
    SetLineFn dtr = nullptr;
    SetLineFn rts = nullptr;
    GetLineFn dsr = nullptr;

private:
    void* handle_ = nullptr;
};
