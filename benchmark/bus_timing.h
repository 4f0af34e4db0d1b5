// Bare pauses and whole bus cycles on a real main window, in milliseconds.
#pragma once

class TForm1;

// What one write cycle and one read cycle wait in pauses of 1 ms.
constexpr int kWriteCyclePauses = 39;
constexpr int kReadCyclePauses = 38;

struct BusTimes {
    double osSleepStartSlack; // 39 plain OS sleeps of 1 ms, timer slack as the process started
    double osSleepLeastSlack; // the same with the least timer slack, 1 ns
    double pauseFloor;        // 39 pauses made as the engine makes them
    double writeCycle;
    double readCycle;
    double readCommand;       // "Read data": a write cycle, then a read cycle
};

// Medians over the rounds. Each round times every figure once, so that a
// disturbance of the machine touches all of them alike.
BusTimes MeasureBusTimes(TForm1& form, long startSlackNs, int rounds);
