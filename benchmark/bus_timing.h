// Bare pauses, whole bus cycles on the engine alone and the "Read data"
// command of a real main window, in milliseconds.
#pragma once

#include "cycle_pauses.h"

#include <vector>

namespace i2cbus {
class BusEngine;
}
class TForm1;

namespace benchmark {

struct BusTimes {
    double osSleepStartSlack; // 39 plain OS sleeps of 1 ms, timer slack as the process started
    double osSleepLeastSlack; // the same with the least timer slack, 1 ns
    double pauseFloor; // 39 pauses made as the engine makes them
    double writeCycle; // on the engine without a window
    double readCycle;
    double readCommand; // "Read data": a write cycle, then a read cycle
};

// Collects rounds in which every figure is timed once, so that a
// disturbance of the machine touches all of them alike.
class BusTimer {
public:
    BusTimer(i2cbus::BusEngine& bus, TForm1& form, long startSlackNs)
        : bus_(bus), form_(form), startSlackNs_(startSlackNs)
    {
    }
    void measureRounds(int rounds);
    int rounds() const { return static_cast<int>(pauseFloor_.size()); }
    BusTimes medians() const;

private:
    i2cbus::BusEngine& bus_;
    TForm1& form_;
    long startSlackNs_;
    std::vector<double> startSlack_, leastSlack_, pauseFloor_, write_, read_, command_;
};

} // namespace benchmark
