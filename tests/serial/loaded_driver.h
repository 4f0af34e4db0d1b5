// The built port.dll, loaded with dlopen so that its real exports are tested.
#pragma once

#include "line_driver_binding.h"

class LoadedDriver {
    i2cbus::LineDriverBinding binding_; // before the entries, which refer to it

public:
    LoadedDriver();
    LoadedDriver(const LoadedDriver&) = delete;
    LoadedDriver& operator=(const LoadedDriver&) = delete;
    ~LoadedDriver();

    // Unloads the library now; the entries are unbound afterwards.
    void unload();

    const i2cbus::LineEntry<OpenComFn>& opencom = binding_.OPENCOM;
    const i2cbus::LineEntry<SetLineFn>& dtr = binding_.DTR;
    const i2cbus::LineEntry<SetLineFn>& rts = binding_.RTS;
    const i2cbus::LineEntry<GetLineFn>& dsr = binding_.DSR;

private:
    void* handle_ = nullptr;
};
