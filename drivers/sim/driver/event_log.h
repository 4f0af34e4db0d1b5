#pragma once

#include "core/bus_event.h"
#include "driver/output_file.h"
#include "sim_variables.h"

namespace i2csim {

// The optional event log: one line per event, appended at once so that
// another process can follow it while the program runs.
class EventLog final : public i2csim::BusObserver {
public:
    // A null or empty path turns the log off; a path that cannot be opened is
    // reported on stderr and leaves it off.
    void open(const char* path) { file_.open(path, OutputFile::Mode::Append); }
    bool isOpen() const { return file_.isOpen(); }

    void writeLine(const char* text);
    void onBusEvent(const i2csim::BusEvent& event) override;

private:
    OutputFile file_{i2csim::kLogVariable, "event log"};
};

} // namespace i2csim
