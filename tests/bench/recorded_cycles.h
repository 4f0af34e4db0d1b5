// The program's cycles on a core bus, recorded change by change.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bus_lines.h"
#include "line_recording.h"
#include "program_engine.h"
#include "raw_master.h"

// Devices at 0x40 (the outside pulls it to 0x5A) and 0x70; 0x44 is free.
struct RecordedBus {
    i2csim::Bus bus{std::vector<i2csim::DeviceSetup>{{.address = 0x40, .outside = 0x5A}, {.address = 0x70}}};
    LineRecording recording{bus};
    BusLines lines{bus};
    ProgramEngine program{lines};
    RawMaster raw{lines};

    RecordedBus() { raw.release(); }
};

struct CycleCase {
    std::string name;
    std::function<void(ProgramEngine&)> run;
    std::vector<std::pair<int, bool>> bytes; // value and acknowledge
    std::string summary;
};

inline std::vector<CycleCase> programCycles()
{
    return {
        {"Write", [](ProgramEngine& program) { program.WriteCycle(0x40, 0x55); }, {{0x40, true}, {0x55, true}},
            "S 0x40 W ACK 0x55 ACK"},
        // The program answers the received byte with a NACK.
        {"Read", [](ProgramEngine& program) { program.ReadCycle(0x40); }, {{0x41, true}, {0x5A, false}},
            "S 0x41 R ACK 0x5A NACK"},
        {"MissingAcknowledge", [](ProgramEngine& program) { program.WriteCycle(0x44, 0x0F); },
            {{0x44, false}, {0x0F, false}}, "S 0x44 W NACK 0x0F NACK"},
        {"ReadOfAbsentDevice", [](ProgramEngine& program) { program.ReadCycle(0x44); }, {{0x45, false}, {0xFF, false}},
            "S 0x45 R NACK 0xFF NACK"},
    };
}

inline void PrintTo(const CycleCase& cycle, std::ostream* out)
{
    *out << cycle.name;
}

inline std::string caseName(const testing::TestParamInfo<CycleCase>& info)
{
    return info.param.name;
}
