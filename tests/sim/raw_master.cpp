/*
 * Single bus steps that tests chain into shapes the program never makes, with DTR as the data line
 * and RTS as the clock. Every step except release and stop leaves the clock low.
 */
#include "raw_master.h"

void RawMaster::release()
{
    lines_.dtr(1);
    lines_.rts(1);
}

void RawMaster::start()
{
    lines_.dtr(0);
    lines_.rts(0);
}

void RawMaster::sendBits(int byte, int count)
{
    for (int i = 7; i > 7 - count; --i) {
        lines_.dtr((byte >> i) & 1);
        lines_.rts(1);
        lines_.rts(0);
    }
}

bool RawMaster::acknowledgeClock()
{
    lines_.dtr(1);
    lines_.rts(1);
    // DSR is sampled while the clock is high, which is when the device's acknowledge holds.
    const bool acknowledged = lines_.dsr() == 0;
    lines_.rts(0);
    return acknowledged;
}

std::string RawMaster::receiveBits(int count)
{
    std::string bits;
    for (int i = 0; i < count; ++i) {
        lines_.rts(1);
        bits += std::to_string(lines_.dsr());
        lines_.rts(0);
    }
    return bits;
}

void RawMaster::acknowledge()
{
    lines_.dtr(0);
    lines_.rts(1);
    lines_.rts(0);
    lines_.dtr(1);
}

void RawMaster::stop()
{
    lines_.dtr(0);
    lines_.rts(1);
    lines_.dtr(1);
}
