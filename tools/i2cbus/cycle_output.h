// What i2cbus prints for each bus cycle: a plain line (and the trace with
// --trace), or one JSON object per line with --json.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

struct Cycle {
    enum class Kind { Write, Read };
    Kind kind;
    int32_t address; // write form, also for a read
    int32_t value; // the byte written, or the number read
    std::string bits; // read only: one reading per bit, first bit first
    int32_t addressCount;
    std::optional<int32_t> dataCount; // write only
    std::string trace;

    bool Acknowledged() const;
};

// Why the command ran the cycle: its result, the release write before a
// read, or a read that looks for a device.
enum class CycleRole { Result, Release, Probe };

class CycleOutput {
public:
    CycleOutput(std::ostream& out, bool json, bool trace) : out_(out), json_(json), trace_(trace) {}
    void Show(const Cycle& cycle, CycleRole role);

private:
    void ShowPlain(const Cycle& cycle, CycleRole role);
    void ShowJson(const Cycle& cycle);

    std::ostream& out_;
    bool json_;
    bool trace_;
};
