#pragma once

#include <cstdint>
#include <vector>

#include "core/bus.h"
#include "core/line_change.h"

// Every single line change of a core bus, stamped by a clock that the test
// moves: each change comes `step` ns after the one before, plus any idle
// time the test adds. The first entry holds the levels at time 0.
class LineRecording final : public i2csim::LineObserver {
public:
    explicit LineRecording(i2csim::Bus& bus, std::int64_t step = 1000) : bus_(bus), step_(step)
    {
        bus_.setLineObserver(this);
        changes.push_back({.timeNs = 0, .scl = bus.scl(), .sda = bus.sda()});
    }
    ~LineRecording() { bus_.setLineObserver(nullptr); }

    void onLines(bool scl, bool sda) override
    {
        now += step_;
        changes.push_back({.timeNs = now, .scl = scl, .sda = sda});
    }
    void idle(std::int64_t ns) { now += ns; }

    std::int64_t now = 0;
    std::vector<i2csim::LineChange> changes;

private:
    i2csim::Bus& bus_;
    std::int64_t step_;
};
