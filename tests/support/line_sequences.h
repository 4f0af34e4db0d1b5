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

inline LineLog receivedBits(const std::vector<int>& readings)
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

// A whole write cycle whose device acknowledges both bytes at the first reading.
inline LineLog AcknowledgedWriteCycle(int address, int value)
{
    return join({kStartSequence, sentBits(address), ackClock(1), sentBits(value), ackClock(1), kClosingSequence});
}

// A whole read cycle whose device acknowledges its address at the first
// reading and sends `value`: each bit one DSR reading, first bit first.
inline LineLog AcknowledgedReadCycle(int address, int value)
{
    std::vector<int> readings;
    for (int mask = 0x80; mask; mask >>= 1) readings.push_back((value & mask) ? 1 : 0);
    return join({kStartSequence, sentBits(address | 1), ackClock(1), receivedBits(readings), kMasterNotAcknowledge,
        kClosingSequence});
}

inline int countOf(const LineLog& log, const std::string& prefix)
{
    int count = 0;
    for (const auto& entry : log) count += entry.starts_with(prefix);
    return count;
}
