// The window's speed figures on Windows, on the simulated expander: the
// system's 1 ms Sleep that paces the bus, the window's write and read cycles
// against that floor, and the program's start-up; medians and the goals.
#include "clocks.h"
#include "cycle_pauses.h"
#include "exit_status.h"
#include "results_table.h"
#include "window_start.h"

#include "Dll_rw.h"

#include <windows.h>

#include <iostream>

using namespace benchmark;

namespace {

constexpr int kRounds = 31;
constexpr int kStarts = 9;
constexpr int kWrittenValue = 0x55;

struct CycleTimes {
    double pauseFloor, writeCycle, readCycle;
};

// Paints and other messages wait until a round is over, as they wait for a
// command's cycles in the program.
void handlePendingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Every figure once per round, so that a disturbance of the machine touches
// all of them alike.
CycleTimes measureCycles(TForm1& form)
{
    const int32_t address = form.DeviceAddress();
    std::vector<double> floor, write, read;
    for (int round = 0; round < kRounds; ++round) {
        floor.push_back(timedMs([] {
            for (int i = 0; i < kWriteCyclePauses; ++i) Sleep(1);
        }));
        write.push_back(timedMs([&] { form.WriteCycle(address, kWrittenValue); }));
        read.push_back(timedMs([&] { form.ReadCycle(address); }));
        handlePendingMessages();
    }
    return {median(floor), median(write), median(read)};
}

std::filesystem::path besideThisProgram(const char* name)
{
    std::vector<wchar_t> path(MAX_PATH);
    while (GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())) >= path.size())
        path.resize(path.size() * 2);
    return std::filesystem::path(path.data()).parent_path() / name;
}

double measureStarts(const std::string& title)
{
    const auto program = besideThisProgram(PROGRAM_NAME);
    msToWindowShown(program, title); // fills the caches; not counted
    std::vector<double> shown;
    for (int start = 0; start < kStarts; ++start) shown.push_back(msToWindowShown(program, title));
    return median(shown);
}

// Wine's version when the benchmark runs under it, which the figures are of.
std::string systemName()
{
    const auto wineVersion = reinterpret_cast<const char* (*)()>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
    return wineVersion ? std::string("wine ") + wineVersion() : "Windows";
}

bool Run(int argc, char* argv[])
{
    TApplication platform(argc, argv); // asks for the 1 ms timer tick, as the program does
    Application->CreateForm(Form1);
    Form1->Show();
    Form1->OpenPort();
    const CycleTimes cycles = measureCycles(*Form1);
    const double startUp = measureStarts(Form1->Text());

    const double pause = cycles.pauseFloor / kWriteCyclePauses;
    using enum Goal::Kind;
    ResultsTable table;
    // In microseconds: the goal lies within what two decimals of a millisecond round away.
    table.add("Windows: pause, Sleep(1)", pause * 1000, "us", Goal{AtMost, 1100});
    table.addRatio("Windows: pause floor, 39 x Sleep(1)", cycles.pauseFloor, "ms", kWriteCyclePauses, "39 ms");
    table.addRatio(
        "Windows: window's write cycle", cycles.writeCycle, "ms", cycles.pauseFloor, "pause floor", Goal{AtMost, 1.02});
    table.addRatio("Windows: window's read cycle", cycles.readCycle, "ms", pause * kReadCyclePauses,
        "pause floor x 38/39", Goal{AtMost, 1.02});
    table.add("Windows: start-up to window shown", startUp, "ms", Goal{Under, 1000});

    std::cout << "I2C bus check for Windows on the simulated expander, under " << systemName() << "; medians of "
              << kRounds << " rounds (bus) and " << kStarts << " starts\n\n";
    table.print(std::cout);
    std::cout << "\n" << (table.allGoalsMet() ? "all goals met" : "some goals MISSED") << " on Windows\n";
    return table.allGoalsMet();
}

} // namespace

int main(int argc, char* argv[])
{
    return exitStatus([&] { return Run(argc, argv); });
}
