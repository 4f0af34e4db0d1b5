// Everything that reached the line driver, in order, as the recording driver
// reports it ("DTR(1)", "DSR()=0", ...), with "pause" for each pause.
#pragma once

#include "line_sequences.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

std::vector<std::string>& busLog();
void appendToBusLog(const char* entry);

// The log's line calls (pauses left out) in one text, separated by blanks.
std::string lineCalls(const std::vector<std::string>& log);

// What a logic analyser on SDA and SCL would decode from the log: each
// transfer from a START on, with the bytes and the acknowledge bit after each
// (0 = acknowledged). The data line is the AND of what the master drives and
// what DSR read while the clock was high. Bits clocked before any START make
// a transfer of their own that is marked as not started.
struct Transfer {
    std::vector<int> bytes;
    std::vector<int> acks;
    bool started = true;
    bool operator==(const Transfer&) const = default;
};
std::vector<Transfer> decodeTransfers(const std::vector<std::string>& log);

// As an analyser shows it: "START 0x40 ACK 0x55 NACK".
void PrintTo(const Transfer& transfer, std::ostream* out);
