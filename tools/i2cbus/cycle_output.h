// What i2cbus prints for each bus cycle: a plain line (and the trace with
// --trace), or one JSON object per line with --json; each cycle's output is
// flushed at its end, and the first failure to write it is kept.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace i2cbus {

// Why a failed read gave no byte.
extern const char* const kReadFailure;

struct Cycle {
    enum class Kind { Write, Read };
    Kind kind;
    int32_t address; // write form, also for a read
    int32_t value; // the byte written, or the number read
    std::string bits; // read only: one reading per bit, first bit first
    int32_t addressCount;
    std::optional<int32_t> dataCount; // write only
    std::string trace;

    bool acknowledged() const;
    // A read whose bits are not eight readings of 0 or 1 gives no byte.
    bool readFailed() const;
};

// Why the command ran the cycle: its result, the release write before a
// read, or a read that looks for a device.
enum class CycleRole { Result, Release, Probe };

class CycleOutput {
public:
    CycleOutput(std::ostream& out, bool json, bool trace) : out_(out), json_(json), trace_(trace) {}
    void show(const Cycle& cycle, CycleRole role);
    // Any other record, written in the form asked for: `write` gets the stream and whether JSON is wanted.
    void showRecord(const std::function<void(std::ostream& out, bool json)>& write);
    bool failed() const { return failure_.has_value(); }
    // The system's reason for the failure, when it gave one.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    void showPlain(const Cycle& cycle, CycleRole role);
    void showJson(const Cycle& cycle);

    std::ostream& out_;
    bool json_;
    bool trace_;
    std::optional<std::string> failure_;
};

} // namespace i2cbus
