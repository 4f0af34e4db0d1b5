// Bus shapes that the program never makes, which the simulator and the bench
// must still take: partial bytes, a master acknowledge, more than one data
// byte, a STOP, a transfer left without an end. The program's own cycles come from
// its engine (program_engine.h).
#pragma once

#include <string>

#include "line_access.h"

class RawMaster {
public:
    explicit RawMaster(LineAccess& lines) : lines_(lines) {}

    // Data line up, then the clock. From idle or between bytes the bus is
    // idle afterwards; inside a byte the transfer is left without a STOP, so
    // that the next start is a START in its middle.
    void release();
    // The data line falls while the clock is high, then the clock falls.
    void start();
    // The first `count` bits of `byte`, most significant first.
    void sendBits(int byte, int count);
    // One clock with the data line released; true if the device held it low.
    bool acknowledgeClock();
    std::string receiveBits(int count);
    // The master holds the data line low for one clock, asking for another byte.
    void acknowledge();
    // From a low clock: the data line goes low, the clock up, then the data
    // line rises while the clock is high.
    void stop();

private:
    LineAccess& lines_;
};
