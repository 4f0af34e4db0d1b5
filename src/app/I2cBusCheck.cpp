// The program's entry: one main window in the platform's message loop.
#include "Dll_rw.h"
#include "standard_descriptors.h"

int main(int argc, char* argv[])
{
    i2cbus::openClosedStandardDescriptors();
    TApplication platform(argc, argv); // made by the platform before the entry proper
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
