// A program started with descriptor 0, 1 or 2 closed would hand that number
// to the next file it opens, and its messages or results would then land in
// that file (a mapped region, a log, the X connection).
#pragma once

namespace i2cbus {

// Opens the null device on each of descriptors 0, 1 and 2 that is closed
// (each platform's side defines it). Call it first thing in main, before
// anything opens a file.
void openClosedStandardDescriptors();

} // namespace i2cbus
