// The line driver that i2cbus runs on: port.dll found as the window finds it,
// or a file the user names; held for the whole run and released at its end.
#pragma once

#include "line_driver_binding.h"
#include "line_operations.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace i2cbus {

// No library, one without all four entry points, or a port that did not
// open; the message says which.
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

    // As the window's "Open COM": OPENCOM with the port's mode, then both lines
    // high; unlike the window, nothing at all after OPENCOM gives 0 (failed).
    // Throws LineDriverError.
    void openPort(const std::string& mode);
    // The table the bus engine runs on; valid while this driver lives.
    LineOperations lines();

private:
    std::string name_; // as the user gave it
    i2cbus::LibraryHandle module_ = nullptr;
    i2cbus::LineDriverBinding binding_;
};

} // namespace i2cbus
