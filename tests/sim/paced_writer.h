#pragma once

#include <chrono>

// A writer that never pauses starves a seqlock reader, which the driver,
// paced by the program's 1 ms pauses, never does. Tests of concurrent
// reading pace their writer with this short busy wait, far shorter than the
// program's pauses and still long enough for a reader's copy to get through.
inline void paceWriter()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(1);
    while (std::chrono::steady_clock::now() < end) {}
}
