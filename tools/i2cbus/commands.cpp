#include "commands.h"

#include "address_text.h"
#include "bus_engine.h"
#include "stop_signals.h"

#include "expander_addresses.h"
#include "running_light.h"

#include <iostream>
#include <utility>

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

    bool AllAcknowledged() const { return allAcknowledged_; }
    bool AnyProbeAnswered() const { return anyProbeAnswered_; }

private:
    void ShowProblem(const std::string& problem) override { std::cerr << "i2cbus: " << problem << "\n"; }

    void Tally(const Cycle& cycle, CycleRole role)
    {
        output_.Show(cycle, role);
        if (role == CycleRole::Probe) {
            anyProbeAnswered_ = anyProbeAnswered_ || cycle.Acknowledged();
        } else if (!cycle.Acknowledged() && allAcknowledged_) {
            allAcknowledged_ = false;
            std::cerr << "i2cbus: no acknowledge from " << AddressText(cycle.address) << "\n";
        }
    }

    TBusEngine engine_;
    CycleOutput& output_;
    bool allAcknowledged_ = true;
    bool anyProbeAnswered_ = false;
};

// Until the count is done or a stop signal came; checked before every cycle.
class Repetition {
public:
    explicit Repetition(std::optional<int32_t> count) : left_(count) {}
    bool Next()
    {
        if (StopRequested() || (left_ && *left_ == 0)) return false;
        if (left_) --*left_;
        return true;
    }

private:
    std::optional<int32_t> left_;
};

} // namespace

ExitCode RunCommand(const Invocation& invocation, TLineOperations lines, CycleOutput& output)
{
    Bus bus(std::move(lines), output);
    const int32_t address = invocation.address;
    switch (invocation.command) {
    case Command::Scan:
        for (uint8_t candidate : i2cbus::kExpanderAddresses) bus.Read(candidate, CycleRole::Probe);
        return bus.AnyProbeAnswered() ? ExitCode::Acknowledged : ExitCode::NotAcknowledged;
    case Command::Write:
        bus.Write(address, invocation.value, CycleRole::Result);
        break;
    case Command::Read:
        if (invocation.release) bus.Write(address, 255, CycleRole::Release);
        bus.Read(address, CycleRole::Result);
        break;
    case Command::Light: {
        Repetition writes(invocation.cycles);
        for (int32_t held = 0; writes.Next();) {
            const int32_t value = i2cbus::nextShiftValue(held);
            bus.Write(address, value, CycleRole::Result);
            held = i2cbus::heldShiftValue(value);
        }
        break;
    }
    case Command::Poll: {
        Repetition readings(invocation.cycles);
        while (readings.Next()) {
            bus.Write(address, 255, CycleRole::Release);
            if (StopRequested()) break;
            bus.Read(address, CycleRole::Result);
        }
        break;
    }
    }
    return bus.AllAcknowledged() ? ExitCode::Acknowledged : ExitCode::NotAcknowledged;
}
