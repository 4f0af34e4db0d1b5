// The bus engine without a window: on the port.dll beside the executable, with
// the program's own pause, showing nothing.
#pragma once

#include "bus_engine.h"
#include "winapi.h"

class DriverEngine {
public:
    DriverEngine();
    ~DriverEngine();
    DriverEngine(const DriverEngine&) = delete;
    DriverEngine& operator=(const DriverEngine&) = delete;

    TBusEngine& Bus() { return bus_; }

private:
    HMODULE driver_;
    TBusObserver nothingShown_;
    TBusEngine bus_;
};
