// The simulated line driver: the program's four line calls and the Sim*
// test exports, all over one simulated bus that lives as long as the library.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/bus.h"
#include "core/sim_config.h"
#include "driver/bus_mirror.h"
#include "driver/event_log.h"
#include "driver/sim_exports.h"
#include "linedriver/port_dll.h"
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
        bus_.setObserver(log_.isOpen() ? &log_ : nullptr);
        mirror_.open(bus_);
        mode_.fill('\0');
    }

    // Every line call takes the bench's requests first and shows its outcome.
    template <typename Call>
    std::int32_t lineCall(Call call)
    {
        mirror_.applyRequests(bus_);
        const std::int32_t result = call(bus_);
        mirror_.publish(bus_);
        return result;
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
    return driver.lineCall([level](i2csim::Bus& bus) {
        bus.setDtr(level != 0);
        return level != 0;
    });
}

PORTDLL_EXPORT int32_t PORTDLL_CALL RTS(int32_t level)
{
    return driver.lineCall([level](i2csim::Bus& bus) {
        bus.setRts(level != 0);
        return level != 0;
    });
}

PORTDLL_EXPORT int32_t PORTDLL_CALL DSR(void)
{
    return driver.lineCall([](i2csim::Bus& bus) { return bus.sda() ? 1 : 0; });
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
