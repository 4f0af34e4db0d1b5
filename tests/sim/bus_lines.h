#pragma once

#include <vector>

#include "core/bus.h"
#include "line_access.h"

// The core bus behind the line calls, with the line levels after every call
// and the bus events kept for the tests to look at.
class BusLines final : public LineAccess, public i2csim::BusObserver {
public:
    struct Sample {
        bool dtr;
        bool sda;
    };

    explicit BusLines(i2csim::Bus& bus) : bus_(bus) { bus_.setObserver(this); }
    ~BusLines() { bus_.setObserver(nullptr); }

    void dtr(int level) override
    {
        bus_.setDtr(level != 0);
        record();
    }
    void rts(int level) override
    {
        bus_.setRts(level != 0);
        record();
    }
    int dsr() override { return bus_.sda() ? 1 : 0; }
    void onBusEvent(const i2csim::BusEvent& event) override { events.push_back(event); }

    std::vector<Sample> samples;
    std::vector<i2csim::BusEvent> events;

private:
    void record() { samples.push_back({bus_.dtr(), bus_.sda()}); }

    i2csim::Bus& bus_;
};
