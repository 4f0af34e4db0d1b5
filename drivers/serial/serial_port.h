// The one serial port of the driver and its modem lines.
#pragma once

#include "settle_time.h"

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
    // line is TIOCM_DTR or TIOCM_RTS; name is what a failure message calls it.
    bool setLine(int line, std::string_view name, bool high);
    // 1 while DSR is asserted, 0 while not, 1 without a working port. After
    // a line change it first waits the settle time.
    int dsr();

private:
    void close();
    void nameAdapter() const;
    bool fail(std::string_view action, int error);

    int fd_ = -1;
    std::string device_;
    SettleTime settle_;
};

} // namespace serialdriver
