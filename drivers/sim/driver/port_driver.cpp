// The simulated line driver: the program's four line calls and the Sim*
// test exports, all over one simulated bus that lives as long as the library.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/adapter_model.h"
#include "core/bus.h"
#include "core/sim_config.h"
#include "driver/bus_mirror.h"
#include "driver/event_log.h"
#include "driver/sim_exports.h"
#include "linedriver/port_dll.h"
#include "settle_time.h"
#include "shared/monotonic_clock.h"
#include "sim_variables.h"

using namespace i2csim;

namespace {

class SimDriver {
public:
    SimDriver() { configure(); }

    // Reads the environment and starts afresh.
    void configure()
    {
        const auto config
            = i2csim::configFromValues(std::getenv(i2csim::kDevicesVariable), std::getenv(i2csim::kInputsVariable));
        for (const auto& problem : config.problems) std::fprintf(stderr, "%s\n", problem.c_str());
        log_.open(std::getenv(i2csim::kLogVariable));
        bus_.reset(config.devices);
        // Without a pull-up the data line was never high: no START to log.
        adapter_ = AdapterModel(adapterSetup());
        bus_.setDtr(adapter_.dataDrive(true));
        bus_.setObserver(log_.isOpen() ? &log_ : nullptr);
        mirror_.open(bus_, adapterText(adapter_.setup()));
        mode_.fill('\0');
        settle_ = serialdriver::settleTimeFromEnvironment("i2csim");
    }

    // Every line call takes the bench's requests first and shows its outcome.
    template <typename Call>
    std::int32_t lineCall(Call call)
    {
        mirror_.applyRequests(bus_);
        const std::int32_t result = call(bus_);
        if (adapter_.setup().kind == AdapterKind::Lag) adapter_.linesAt(shared::monotonicNs(), bus_.sda());
        mirror_.publish(bus_);
        return result;
    }

    // The simulated adapter stands between the exports and the bus, read
    // with the serial driver's settle time, as that driver reads a real one.
    void setDtr(bool high)
    {
        settle_.lineChanged();
        lineCall([&](i2csim::Bus& bus) {
            bus.setDtr(adapter_.dataDrive(high));
            return 0;
        });
    }
    void setRts(bool high)
    {
        settle_.lineChanged();
        lineCall([&](i2csim::Bus& bus) {
            bus.setRts(high);
            return 0;
        });
    }
    std::int32_t dsr()
    {
        settle_.beforeReading();
        return lineCall([&](i2csim::Bus& bus) {
            const bool timed = adapter_.setup().kind == AdapterKind::Lag;
            return adapter_.dsr(timed ? shared::monotonicNs() : 0, bus.scl(), bus.sda());
        });
    }

    void openCom(const char* mode)
    {
        rememberMode(mode);
        if (!log_.isOpen()) return;
        std::array<char, sizeof(mode_) + 8> line{};
        std::snprintf(line.data(), line.size(), "OPENCOM %s", mode_.data());
        log_.writeLine(line.data());
    }

    i2csim::Bus& bus() { return bus_; }

private:
    AdapterSetup adapterSetup() const
    {
        const char* text = std::getenv(i2csim::kAdapterVariable);
        if (!text || !*text) return {};
        const auto setup = parseAdapter(text);
        if (setup) return *setup;
        std::fprintf(stderr,
            "i2csim: ignoring %s: not lag:MS (0 to 1000), stuck-high, stuck-low, inverted, swapped, erratic or "
            "no-pullup; using a direct adapter\n",
            i2csim::kAdapterVariable);
        return {};
    }

    // Kept short and printable: it goes into one log line.
    void rememberMode(const char* mode)
    {
        mode_.fill('\0');
        for (std::size_t i = 0; mode && mode[i] && i + 1 < mode_.size(); ++i) {
            const auto c = static_cast<unsigned char>(mode[i]);
            mode_[i] = (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
        }
    }

    i2csim::Bus bus_;
    EventLog log_;
    BusMirror mirror_;
    std::array<char, 64> mode_{};
    AdapterModel adapter_;
    serialdriver::SettleTime settle_;
};

// Built when the library loads, so the environment is read then.
SimDriver driver;

} // namespace

extern "C" {

PORTDLL_EXPORT int32_t PORTDLL_CALL OPENCOM(const char* mode)
{
    driver.openCom(mode);
    return 1;
}

PORTDLL_EXPORT int32_t PORTDLL_CALL DTR(int32_t level)
{
    driver.setDtr(level != 0);
    return level != 0;
}

PORTDLL_EXPORT int32_t PORTDLL_CALL RTS(int32_t level)
{
    driver.setRts(level != 0);
    return level != 0;
}

PORTDLL_EXPORT int32_t PORTDLL_CALL DSR(void)
{
    return driver.dsr();
}

PORTDLL_EXPORT int32_t SimOutputLatch(int32_t addressByte)
{
    const auto* device = driver.bus().device(addressByte);
    return device ? device->latch() : -1;
}

PORTDLL_EXPORT int32_t SimPinLevels(int32_t addressByte)
{
    const auto* device = driver.bus().device(addressByte);
    return device ? device->pins() : -1;
}

PORTDLL_EXPORT void SimSetInputs(int32_t addressByte, int32_t levels)
{
    // Through the line-call path, so that the region shows the new pins at once.
    driver.lineCall([=](i2csim::Bus& bus) {
        if (auto* device = bus.device(addressByte)) device->setOutside(static_cast<std::uint8_t>(levels & 0xFF));
        return 0;
    });
}

PORTDLL_EXPORT void SimReset(void)
{
    driver.configure();
}

} // extern "C"
