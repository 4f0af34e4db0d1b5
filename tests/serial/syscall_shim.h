// Stands in for open, close, ioctl, tcgetattr and tcsetattr on device paths
// that a test declares fake, and records what the driver asked of them; while
// a fake device is open it also records each nanosleep (and still sleeps). The
// test executable links the shim ahead of libc, so the dlopen'ed driver's
// calls reach it first. Other /dev/tty* paths fail with ENODEV; every other
// path and descriptor goes on to libc.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace shim {

enum class Call { Open, Close, Ioctl, GetAttr, SetAttr, Sleep };

struct Record {
    Call call{};
    std::string path{}; // Open only
    // Open: the flags; Ioctl: the int the request points at; SetAttr: when;
    // Sleep: whole milliseconds.
    int argument = 0;
    unsigned long request = 0; // Ioctl only

    friend bool operator==(const Record&, const Record&) = default;
};

// Forgets fake devices, records and failures.
void reset();
// Opening path succeeds (on a descriptor of /dev/null) or, with openError,
// fails with that errno.
void addFakeDevice(const std::string& path, int openError = 0);
// This ioctl request on fake devices fails with the errno from now on.
void failIoctl(unsigned long request, int error);
// The modem status that TIOCMGET reports.
void setModemStatus(int bits);
const std::vector<Record>& records();
// How many fake devices are open at the moment.
std::size_t openFakeDevices();

} // namespace shim
