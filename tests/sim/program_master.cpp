/*
 * Replays the program's line calls without pauses, with DTR as data, RTS as clock and DSR read
 * back as the data line. A write cycle is start, address byte, data byte, close. A read cycle is
 * start, the address in its read form, eight bits answered with a not-acknowledge, close. start
 * only makes a START from the idle state that openPort or close leaves.
 */
#include "program_master.h"

ProgramMaster::WriteResult ProgramMaster::writeCycle(int address, int value)
{
    start();
    const int addressCount = sendByte(address);
    const int dataCount = sendByte(value);
    close();
    return {addressCount, dataCount};
}

ProgramMaster::ReadResult ProgramMaster::readCycle(int address)
{
    start();
    // Adding one sets the read bit of the address byte.
    const int addressCount = sendByte(address + 1);
    std::string bits = receiveByte();
    close();
    return {addressCount, bits};
}

void ProgramMaster::openPort()
{
    lines_.dtr(1);
    lines_.rts(1);
}

void ProgramMaster::start()
{
    lines_.dtr(0);
    lines_.rts(0);
}

void ProgramMaster::sendBits(int byte, int count)
{
    for (int i = 7; i > 7 - count; --i) {
        lines_.dtr((byte >> i) & 1);
        lines_.rts(1);
        lines_.rts(0);
    }
}

int ProgramMaster::acknowledgeClock()
{
    lines_.rts(0);
    lines_.dtr(1);
    lines_.rts(1);
    int count = 0;
    // Polls DSR until it reads low, giving 0 if the device acknowledges at once and 10 if it never
    // does.
    while (lines_.dsr() != 0) {
        if (++count == 10) break;
    }
    lines_.dtr(1);
    lines_.rts(0);
    return count;
}

int ProgramMaster::sendByte(int byte)
{
    sendBits(byte, 8);
    return acknowledgeClock();
}

std::string ProgramMaster::receiveByte(bool acknowledge)
{
    std::string bits = receiveBits(8);
    lines_.rts(0);
    lines_.dtr(acknowledge ? 0 : 1);
    lines_.rts(1);
    lines_.rts(0);
    if (acknowledge) lines_.dtr(1);
    return bits;
}

std::string ProgramMaster::receiveBits(int count)
{
    std::string bits;
    lines_.rts(0);
    for (int i = 0; i < count; ++i) {
        lines_.rts(1);
        bits += std::to_string(lines_.dsr());
        lines_.rts(0);
    }
    return bits;
}

void ProgramMaster::close()
{
    lines_.rts(1);
    lines_.dtr(1);
}

void ProgramMaster::abandon()
{
    // The same two calls as after opening the port: data line first, then clock.
    openPort();
}
