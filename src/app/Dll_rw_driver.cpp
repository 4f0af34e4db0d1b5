// Binding the line driver, opening the port, releasing the driver.
#include "Dll_rw.h"

void TForm1::BindLineDriver()
{
    DriverModule = nullptr;
    DriverModule = LoadLibraryA("port.dll");
    if (!DriverModule) MessageBoxA(nullptr, "Can not load port.dll", "Error", MB_OK);
    // A name not exported leaves its entry unbound, without a message.
    Driver.bind([this](const char* name) {
        return reinterpret_cast<i2cbus::EntryAddress>(GetProcAddress(DriverModule, name));
    });
}

void TForm1::OpenPort()
{
    const int32_t port = RadioCom1->Checked() ? 1 : 2;
    Driver.openPort(port);
    PortNumber = port;
    Button1->SetEnabled(false);
}

void TForm1::ReleaseLineDriver()
{
    // A cycle may still wait in a message box; once the library is gone it
    // must find nothing to call.
    Driver.unbind();
    if (DriverModule) FreeLibrary(DriverModule);
}
