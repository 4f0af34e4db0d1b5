#pragma once

#include <cstdio>

#include "core/bus_event.h"

// The optional event log: one line per event, appended and flushed at once so
// that another process can follow it while the program runs.
class EventLog final : public i2csim::BusObserver {
public:
    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog() { close(); }

    // A null or empty path turns the log off; a path that cannot be opened is
    // reported on stderr and leaves it off.
    void open(const char* path);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    void writeLine(const char* text);
    void onBusEvent(const i2csim::BusEvent& event) override;

private:
    std::FILE* file_ = nullptr;
};
