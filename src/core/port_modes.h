// What the program and its companions hand to OPENCOM: the port, then 9600
// baud, no parity, 8 data bits, 1 stop bit.
#pragma once

namespace i2cbus {

inline constexpr const char* kCom1Mode = "com1:9600,N,8,1";
inline constexpr const char* kCom2Mode = "com2:9600,N,8,1";

// Whatever is not COM1 is COM2.
constexpr const char* portModeText(int port)
{
    return port == 1 ? kCom1Mode : kCom2Mode;
}

} // namespace i2cbus
