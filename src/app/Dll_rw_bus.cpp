// The bus cycles of the commands, on the bus engine, and what the window
// shows of them.
#include "Dll_rw.h"

#include "FlagScope.h"

void TForm1::WriteCycle(int32_t address, int32_t value)
{
    const FlagScope cycle(BusCycleRunning);
    Bus.WriteCycle(address, value);
}

void TForm1::ReadCycle(int32_t address)
{
    const FlagScope cycle(BusCycleRunning);
    Bus.ReadCycle(address);
}

void TForm1::ShowTrace(const std::string& trace)
{
    StatusBar1->SetText(trace);
}

void TForm1::ShowReadDisplay(const std::string& text)
{
    Edit1->SetText(text);
}

void TForm1::ShowProblem(const std::string& problem)
{
    Application->MessageBox("Error", problem, MB_OK);
}
