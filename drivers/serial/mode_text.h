// Reads the mode text that OPENCOM gets, such as "com1:9600,N,8,1".
#pragma once

#include <optional>
#include <string_view>
#include <termios.h>

namespace serialdriver {

enum class Parity { None, Even, Odd };

struct LineMode {
    unsigned port = 0; // 1 for com1; 0: the port name is a device path
    speed_t speed = B0;
    Parity parity = Parity::None;
    unsigned dataBits = 8;
    unsigned stopBits = 1;

    friend bool operator==(const LineMode&, const LineMode&) = default;
};

// "comN:BAUD,P,D,S" with the port name in any case, a baud rate that termios
// knows, parity N/E/O, 5 to 8 data bits and 1 or 2 stop bits; nothing else.
// An absolute device path may take the place of "comN" (i2cbus --port);
// the program itself always names a COM port.
std::optional<LineMode> parseModeText(std::string_view text);
// "comN" or the device path: all before the last colon, since a device path
// may hold colons (/dev/serial/by-path/…).
std::string_view portName(std::string_view text);

// The baud rate of a speed that parseModeText gives; 0 for any other.
unsigned baudRate(speed_t speed);

} // namespace serialdriver
