/*
 * Runs one parsed command over the line operations. lines and recover go to their own routines;
 * every other command first tests the data line on the idle bus, then drives a Bus. Bus wraps
 * BusEngine, turns each cycle into a Cycle record for CycleOutput, and tallies acknowledges, probe
 * answers and read failures into the exit code; problems the engine reports during a cycle are
 * held until that cycle is tallied. Repetition bounds light and poll by a count, a stop signal or
 * a failed output.
 */
#include "commands.h"

#include "address_text.h"
#include "bus_engine.h"
#include "line_commands.h"
#include "stop_signals.h"

#include "data_byte.h"
#include "expander_addresses.h"
#include "running_light.h"

#include <iostream>
#include <utility>
#include <vector>

namespace i2cbus {

namespace {

// The engine's cycles as records, with its mid-cycle problems on stderr.
class Bus : private BusObserver {
public:
    // Bus is the engine's observer, so the engine's ShowProblem calls land in problems_.
    Bus(LineOperations lines, CycleOutput& output) : engine_(std::move(lines), *this), output_(output) {}

    void write(int32_t address, int32_t value, CycleRole role)
    {
        // The engine's StatusText after the cycle becomes the record's trace.
        const WriteResult result = engine_.WriteCycle(address, value);
        tally(
            {Cycle::Kind::Write, address, value, "", result.addressCount, result.dataCount, engine_.StatusText}, role);
    }

    void read(int32_t address, CycleRole role)
    {
        ReadResult result = engine_.ReadCycle(address);
        // A read has no data acknowledge, so its dataCount is nullopt.
        tally({Cycle::Kind::Read, address, result.value, std::move(result.bits), result.addressCount, std::nullopt,
                  engine_.StatusText},
            role);
    }

    // A bad reading outranks a missing acknowledge, so a run with both exits BadReading.
    ExitCode outcome() const
    {
        if (anyReadFailed_) return ExitCode::BadReading;
        return allAcknowledged_ ? ExitCode::Acknowledged : ExitCode::NotAcknowledged;
    }
    bool anyProbeAnswered() const { return anyProbeAnswered_; }

private:
    // Held to the cycle's end: a failed read says all there is to say.
    void ShowProblem(const std::string& problem) override { problems_.push_back(problem); }

    void tally(const Cycle& cycle, CycleRole role)
    {
        output_.show(cycle, role);
        // Only a Result read counts as failed; a probe with odd bits still has its problems
        // printed. For a failed read the held problems are dropped, and only the first failed read
        // prints its summary line.
        const bool readFailed = role == CycleRole::Result && cycle.readFailed();
        if (!readFailed) {
            for (const auto& problem : problems_) std::cerr << "i2cbus: " << problem << "\n";
        } else if (!anyReadFailed_) {
            anyReadFailed_ = true;
            std::cerr << "i2cbus: read at " << addressText(cycle.address) << " failed: " << kReadFailure << " (bits "
                      << cycle.bits << ")\n";
        }
        problems_.clear();
        // Probes feed only anyProbeAnswered_; release and result cycles feed allAcknowledged_, and
        // only the first missing acknowledge is reported.
        if (role == CycleRole::Probe) {
            anyProbeAnswered_ = anyProbeAnswered_ || cycle.acknowledged();
        } else if (!cycle.acknowledged() && allAcknowledged_) {
            allAcknowledged_ = false;
            std::cerr << "i2cbus: no acknowledge from " << addressText(cycle.address) << "\n";
        }
    }

    BusEngine engine_;
    CycleOutput& output_;
    std::vector<std::string> problems_;
    bool allAcknowledged_ = true;
    bool anyProbeAnswered_ = false;
    bool anyReadFailed_ = false;
};

// Until the count is done, a stop signal came or the output failed; checked
// before every cycle.
class Repetition {
public:
    Repetition(std::optional<int32_t> count, const CycleOutput& output) : left_(count), output_(output) {}
    // going is tested before the count, so a stop signal ends even a counted run; with count 2 the
    // calls give true, true, false.
    bool nextFunction()
    {
        if (!going() || (left_ && *left_ == 0)) return false;
        if (left_) --*left_;
        return true;
    }
    bool going() const { return !stopRequested() && !output_.failed(); }

private:
    std::optional<int32_t> left_;
    const CycleOutput& output_;
};

} // namespace

ExitCode runCommand(const Invocation& invocation, LineOperations lines, CycleOutput& output)
{
    if (invocation.command == Command::Lines) return runLineCheck(invocation, lines, output);
    if (invocation.command == Command::Recover) return recoverBus(lines, output);
    // Runs before the Bus is built, so LinesCannotCarry here means no cycle was sent.
    if (dataLineReadsLowWhenIdle(lines)) {
        std::cerr << "i2cbus: " << kIdleLowProblem << "\n";
        return ExitCode::LinesCannotCarry;
    }
    Bus bus(std::move(lines), output);
    const int32_t address = invocation.address;
    switch (invocation.command) {
    case Command::Lines:
    case Command::Recover:
        break; // ran above, before the idle-line test
    case Command::Scan:
        // Scan's exit code comes from probe answers alone, not from outcome, and it stops early
        // once the output has failed.
        for (uint8_t candidate : i2cbus::kExpanderAddresses) {
            if (output.failed()) break;
            bus.read(candidate, CycleRole::Probe);
        }
        return bus.anyProbeAnswered() ? ExitCode::Acknowledged : ExitCode::NotAcknowledged;
    case Command::Write:
        bus.write(address, invocation.value, CycleRole::Result);
        break;
    case Command::Read:
        // The release write is tallied like any non-probe cycle, so a missing acknowledge on it
        // also gives NotAcknowledged.
        if (invocation.release) bus.write(address, i2cbus::kReleaseValue, CycleRole::Release);
        if (!output.failed()) bus.read(address, CycleRole::Result);
        break;
    case Command::Light: {
        Repetition writes(invocation.cycles, output);
        // held starts at 0 and carries what heldShiftValue keeps from one write to the next.
        for (int32_t held = 0; writes.nextFunction();) {
            const int32_t value = i2cbus::nextShiftValue(held);
            bus.write(address, value, CycleRole::Result);
            held = i2cbus::heldShiftValue(value);
        }
        break;
    }
    case Command::Poll: {
        Repetition readings(invocation.cycles, output);
        while (readings.nextFunction()) {
            bus.write(address, i2cbus::kReleaseValue, CycleRole::Release);
            // Checked again between the release and the read, so a stop signal or output failure
            // after the release skips the read.
            if (!readings.going()) break;
            bus.read(address, CycleRole::Result);
        }
        break;
    }
    }
    return bus.outcome();
}

} // namespace i2cbus
