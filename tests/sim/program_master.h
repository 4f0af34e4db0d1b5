#pragma once

#include <string>

// The three line calls, whatever is behind them.
class LineAccess {
public:
    virtual void dtr(int level) = 0;
    virtual void rts(int level) = 0;
    virtual int dsr() = 0;

protected:
    ~LineAccess() = default;
};

// Makes the program's exact line-call sequences, without its pauses.
class ProgramMaster {
public:
    explicit ProgramMaster(LineAccess& lines) : lines_(lines) {}

    struct WriteResult {
        int addressCount; // acknowledge counts as in the trace: 0 at once .. 10 never
        int dataCount;
        bool operator==(const WriteResult&) const = default;
    };
    struct ReadResult {
        int addressCount;
        std::string bits; // the DSR readings, first bit first
        bool operator==(const ReadResult&) const = default;
    };

    WriteResult writeCycle(int address, int value);
    ReadResult readCycle(int address);

    // The pieces of the cycles, for tests that break them up.
    void openPort(); // leaves the bus idle
    void start();
    void sendBits(int byte, int count); // the first `count` bits, MSB first
    int acknowledgeClock();
    int sendByte(int byte);
    // The program always answers a received byte with a NACK; `acknowledge`
    // makes the ACK that it never sends, asking the device for another byte.
    std::string receiveByte(bool acknowledge = false);
    std::string receiveBits(int count);
    void close();
    // Leaves a transfer half done without a STOP (data line released before the
    // clock rises), so that the next start sequence is a START in its middle.
    void abandon();

private:
    LineAccess& lines_;
};
