// What the bus engine has to show, handed to whoever shows it.
#pragma once

#include <string>

namespace i2cbus {

class BusObserver {
public:
    virtual ~BusObserver() = default;

    // The whole trace, once per cycle at its end.
    virtual void ShowTrace(const std::string&) {}
    // The received bits and their number, e.g. "10100101 -> 165", before the
    // read cycle's closing sequence.
    virtual void ShowReadDisplay(const std::string&) {}
    // A problem in the middle of a cycle, e.g. "Data is longer than 8 bits";
    // the cycle goes on when this returns.
    virtual void ShowProblem(const std::string&) {}
};

} // namespace i2cbus
