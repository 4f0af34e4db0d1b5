// The line driver that i2cbus runs on: port.dll found as the window finds it,
// or a file the user names; held for the whole run and released at its end.
#pragma once

#include "line_driver_binding.h"
#include "line_operations.h"

#include <optional>
#include <stdexcept>
#include <string>

// No library, or one without all four entry points; the message says which.
class LineDriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LineDriver {
public:
    // Throws LineDriverError.
    explicit LineDriver(const std::optional<std::string>& file);
    ~LineDriver();
    LineDriver(const LineDriver&) = delete;
    LineDriver& operator=(const LineDriver&) = delete;

    // As the window's "Open COM": OPENCOM with the port's mode, then both lines high.
    void OpenPort(int port);
    // The table the bus engine runs on; valid while this driver lives.
    TLineOperations Lines();

private:
    i2cbus::LibraryHandle module_ = nullptr;
    i2cbus::LineDriverBinding binding_;
};
