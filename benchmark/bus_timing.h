// Bare pauses and whole bus cycles on a real main window, in milliseconds.
#pragma once

#include <vector>

class TForm1;

// What one write cycle and one read cycle wait in pauses of 1 ms.
constexpr int kWriteCyclePauses = 39;
constexpr int kReadCyclePauses = 38;

struct BusTimes {
    double osSleepStartSlack; // 39 plain OS sleeps of 1 ms, timer slack as the process started
    double osSleepLeastSlack; // the same with the least timer slack, 1 ns
    double pauseFloor; // 39 pauses made as the engine makes them
    double writeCycle;
    double readCycle;
    double readCommand; // "Read data": a write cycle, then a read cycle
};

// Collects rounds in which every figure is timed once, so that a
// disturbance of the machine touches all of them alike.
class BusTimer {
public:
    BusTimer(TForm1& form, long startSlackNs) : form_(form), startSlackNs_(startSlackNs) {}
    void MeasureRounds(int rounds);
    int Rounds() const { return static_cast<int>(pauseFloor_.size()); }
    BusTimes Medians() const;

private:
    TForm1& form_;
    long startSlackNs_;
    std::vector<double> startSlack_, leastSlack_, pauseFloor_, write_, read_, command_;
};
