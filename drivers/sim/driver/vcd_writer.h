#pragma once

#include <cstdint>
#include <string>

#include "core/line_change.h"
#include "driver/output_file.h"
#include "sim_variables.h"

namespace i2csim {

// SCL and SDA as a value change dump, in ns from the moment it was opened.
// Changes collect in memory and go to the file about once a second, when
// much has collected, and at closing, so that a line call never waits for
// the disk.
class VcdWriter {
public:
    VcdWriter() = default;
    VcdWriter(const VcdWriter&) = delete;
    VcdWriter& operator=(const VcdWriter&) = delete;
    ~VcdWriter() { close(); }

    // A null or empty path turns it off; a path that cannot be opened is
    // reported on stderr and leaves it off. `now` gives the levels at time 0.
    void open(const char* path, const LineChange& now);
    void close();
    bool isOpen() const { return file_.isOpen(); }

    void record(const LineChange& change);

private:
    void append(std::int64_t time);
    void appendLevel(bool level, char wire);
    void flush();

    OutputFile file_{i2csim::kVcdVariable, "waveform capture"};
    std::string buffer_;
    std::int64_t origin_ = 0;
    std::int64_t lastFlush_ = 0;
    bool scl_ = true;
    bool sda_ = true;
};

} // namespace i2csim
