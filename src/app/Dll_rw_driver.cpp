// Binding the line driver, opening the port, releasing the driver.
#include "Dll_rw.h"

#include <i2cbus/port_modes.h>

void TForm1::BindLineDriver()
{
    DriverModule = nullptr;
    DriverModule = LoadLibraryA("port.dll");
    if (!DriverModule) MessageBoxA(nullptr, "Can not load port.dll", "Error", MB_OK);
    DTR.Bind(GetProcAddress(DriverModule, "DTR"));
    RTS.Bind(GetProcAddress(DriverModule, "RTS"));
    DSR.Bind(GetProcAddress(DriverModule, "DSR"));
    OPENCOM.Bind(GetProcAddress(DriverModule, "OPENCOM"));
}

// The engine calls the entry references themselves, so it finds them bound,
// unbound or released just as the window does.
TLineOperations TForm1::BusLines()
{
    return {std::cref(DTR), std::cref(RTS), std::cref(DSR), [] { Sleep(1); }};
}

void TForm1::OpenPort()
{
    if (RadioCom1->Checked()) {
        OPENCOM(i2cbus::kCom1Mode);
        PortNumber = 1;
    } else {
        OPENCOM(i2cbus::kCom2Mode);
        PortNumber = 2;
    }
    Button1->SetEnabled(false);
    DTR(1);
    RTS(1);
}

void TForm1::ReleaseLineDriver()
{
    // A cycle may still wait in a message box; once the library is gone it
    // must find nothing to call.
    OPENCOM.Unbind();
    DTR.Unbind();
    RTS.Unbind();
    DSR.Unbind();
    if (DriverModule) FreeLibrary(DriverModule);
}
