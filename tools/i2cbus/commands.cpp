#include "commands.h"

#include "address_text.h"
#include "bus_engine.h"
#include "stop_signals.h"

#include "expander_addresses.h"
#include "running_light.h"

#include <iostream>
#include <utility>
#include <vector>

namespace {

// The engine's cycles as records, with its mid-cycle problems on stderr.
class Bus : private TBusObserver {
public:
    Bus(TLineOperations lines, CycleOutput& output) : engine_(std::move(lines), *this), output_(output) {}

    void Write(int32_t address, int32_t value, CycleRole role)
    {
        const TWriteResult result = engine_.WriteCycle(address, value);
        Tally(
            {Cycle::Kind::Write, address, value, "", result.AddressCount, result.DataCount, engine_.StatusText}, role);
    }

    void Read(int32_t address, CycleRole role)
    {
        TReadResult result = engine_.ReadCycle(address);
        Tally({Cycle::Kind::Read, address, result.Value, std::move(result.Bits), result.AddressCount, std::nullopt,
                  engine_.StatusText},
            role);
    }

    ExitCode Outcome() const
    {
        if (anyReadFailed_) return ExitCode::BadReading;
        return allAcknowledged_ ? ExitCode::Acknowledged : ExitCode::NotAcknowledged;
    }
    bool AnyProbeAnswered() const { return anyProbeAnswered_; }

private:
    // Held to the cycle's end: a failed read says all there is to say.
    void ShowProblem(const std::string& problem) override { problems_.push_back(problem); }

    void Tally(const Cycle& cycle, CycleRole role)
    {
        output_.Show(cycle, role);
        const bool readFailed = role == CycleRole::Result && cycle.ReadFailed();
        if (!readFailed) {
            for (const auto& problem : problems_) std::cerr << "i2cbus: " << problem << "\n";
        } else if (!anyReadFailed_) {
            anyReadFailed_ = true;
            std::cerr << "i2cbus: read at " << AddressText(cycle.address) << " failed: " << kReadFailure << " (bits "
                      << cycle.bits << ")\n";
        }
        problems_.clear();
        if (role == CycleRole::Probe) {
            anyProbeAnswered_ = anyProbeAnswered_ || cycle.Acknowledged();
        } else if (!cycle.Acknowledged() && allAcknowledged_) {
            allAcknowledged_ = false;
            std::cerr << "i2cbus: no acknowledge from " << AddressText(cycle.address) << "\n";
        }
    }

    TBusEngine engine_;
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
    bool Next()
    {
        if (!Going() || (left_ && *left_ == 0)) return false;
        if (left_) --*left_;
        return true;
    }
    bool Going() const { return !StopRequested() && !output_.Failed(); }

private:
    std::optional<int32_t> left_;
    const CycleOutput& output_;
};

} // namespace

ExitCode RunCommand(const Invocation& invocation, TLineOperations lines, CycleOutput& output)
{
    Bus bus(std::move(lines), output);
    const int32_t address = invocation.address;
    switch (invocation.command) {
    case Command::Scan:
        for (uint8_t candidate : i2cbus::kExpanderAddresses) {
            if (output.Failed()) break;
            bus.Read(candidate, CycleRole::Probe);
        }
        return bus.AnyProbeAnswered() ? ExitCode::Acknowledged : ExitCode::NotAcknowledged;
    case Command::Write:
        bus.Write(address, invocation.value, CycleRole::Result);
        break;
    case Command::Read:
        if (invocation.release) bus.Write(address, 255, CycleRole::Release);
        if (!output.Failed()) bus.Read(address, CycleRole::Result);
        break;
    case Command::Light: {
        Repetition writes(invocation.cycles, output);
        for (int32_t held = 0; writes.Next();) {
            const int32_t value = i2cbus::nextShiftValue(held);
            bus.Write(address, value, CycleRole::Result);
            held = i2cbus::heldShiftValue(value);
        }
        break;
    }
    case Command::Poll: {
        Repetition readings(invocation.cycles, output);
        while (readings.Next()) {
            bus.Write(address, 255, CycleRole::Release);
            if (!readings.Going()) break;
            bus.Read(address, CycleRole::Result);
        }
        break;
    }
    }
    return bus.Outcome();
}
