// The line calls the bus engine makes, written out as the logs of the tests
// spell them ("DTR(1)", "RTS(0)", "DSR()=0", "pause"), to compare whole
// cycles with.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

using LineLog = std::vector<std::string>;

inline LineLog join(std::initializer_list<LineLog> parts)
{
    LineLog all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline LineLog sentBits(int byte)
{
    LineLog bits;
    for (int mask = 0x80; mask; mask >>= 1) {
        LineLog bit = {(byte & mask) ? "DTR(1)" : "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause"};
        bits.insert(bits.end(), bit.begin(), bit.end());
    }
    return bits;
}

// The acknowledge clock with `readings` readings of DSR; the last one is 0
// unless all ten found the data line high.
inline LineLog ackClock(int readings)
{
    LineLog ack = {"RTS(0)", "DTR(1)", "pause", "RTS(1)"};
    for (int i = 0; i < readings; ++i) ack.push_back(i + 1 < readings || readings == 10 ? "DSR()=1" : "DSR()=0");
    LineLog tail = {"DTR(1)", "RTS(0)", "pause"};
    ack.insert(ack.end(), tail.begin(), tail.end());
    return ack;
}

inline LineLog receivedBits(std::initializer_list<int> readings)
{
    LineLog receive = {"RTS(0)"};
    for (int reading : readings) {
        LineLog bit = {"RTS(1)", "pause", "DSR()=" + std::to_string(reading), "RTS(0)", "pause"};
        receive.insert(receive.end(), bit.begin(), bit.end());
    }
    return receive;
}

inline const LineLog kStartSequence = {"DTR(0)", "pause", "RTS(0)", "pause"};
inline const LineLog kMasterNotAcknowledge = {"RTS(0)", "DTR(1)", "RTS(1)", "pause", "RTS(0)"};
inline const LineLog kClosingSequence = {"RTS(1)", "pause", "DTR(1)"};

inline int countOf(const LineLog& log, const std::string& prefix)
{
    int count = 0;
    for (const auto& entry : log) count += entry.starts_with(prefix);
    return count;
}
