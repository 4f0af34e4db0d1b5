// The one serial port of the driver and its modem lines, on Linux through
// the kernel's modem-line ioctls, on Windows through the communications calls.
#pragma once

#include "settle_time.h"

#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#endif

namespace serialdriver {

enum class ModemLine { Dtr, Rts };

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
    // Touches this line only: the other one may be mid-cycle.
    bool setLine(ModemLine line, bool high);
    // 1 while DSR is asserted, 0 while not, 1 without a working port. After
    // a line change it first waits the settle time.
    int dsr();

private:
    void close();

#ifdef _WIN32
    bool fail(std::string_view action, DWORD error);
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
    void nameAdapter() const;
    bool fail(std::string_view action, int error);
    int fd_ = -1;
#endif
    std::string device_;
    SettleTime settle_;
};

// What a failure message calls the line.
inline std::string_view lineName(ModemLine line)
{
    return line == ModemLine::Dtr ? "DTR" : "RTS";
}

} // namespace serialdriver
