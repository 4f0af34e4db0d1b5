// The one serial port of the driver on Windows and its modem lines.
#pragma once

#include "settle_time.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace serialdriver {

// Any failure writes one line to standard error and closes the port; from
// then on, as before the first open, line changes do nothing and DSR reads
// high, so the bus looks as if no device answered.
class SerialPort {
public:
    SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort();

    // Closes the port opened before, then opens the one the mode text names.
    bool open(std::string_view modeText);
    // `set` and `clear` are EscapeCommFunction's codes for the line (SETDTR,
    // CLRDTR); name is what a failure message calls it.
    bool setLine(DWORD set, DWORD clear, std::string_view name, bool high);
    // 1 while DSR is asserted, 0 while not, 1 without a working port.
    int dsr();

private:
    void close();
    bool fail(std::string_view action, DWORD error);

    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::string device_;
    SettleTime settle_;
};

} // namespace serialdriver
