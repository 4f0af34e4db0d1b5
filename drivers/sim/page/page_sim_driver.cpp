#include "page_sim_driver.h"

#include "core/sim_config.h"
#include "page_protocol.h"

#include <emscripten.h>

namespace i2csim {
namespace {

// The bench's latest requests wait in the worker (web/bench_requests.js)
// until a line call takes them, as the desktop driver takes its bench's.
// clang-format off
EM_JS(int, bench_take_request, (int* kind, int* address, int* levels), {
    const request = self.pageLink.takeBenchRequest();
    if (request === null) return 0;
    [HEAP32[kind >> 2], HEAP32[address >> 2], HEAP32[levels >> 2]] = request;
    return 1;
});
// clang-format on

class SimBus {
public:
    SimBus() { bus_.reset(configFromValues(nullptr, nullptr).devices); }

    Bus& bus() { return bus_; }

    template <typename Call>
    std::int32_t lineCall(Call call)
    {
        takeRequests();
        return call(bus_);
    }

private:
    // The kinds are web/page_protocol.json's benchRequests. A new device
    // starts with its outputs high (latch 0xFF) and nothing pulled.
    void takeRequests()
    {
        using pageprotocol::BenchRequest;
        int kind = 0;
        int address = 0;
        int levels = 0;
        while (bench_take_request(&kind, &address, &levels)) {
            switch (static_cast<BenchRequest>(kind)) {
            case BenchRequest::Add:
                bus_.addDevice({static_cast<std::uint8_t>(address), 0xFF});
                break;
            case BenchRequest::Remove:
                bus_.removeDevice(address);
                break;
            case BenchRequest::Inputs:
                if (auto* device = bus_.device(address)) device->setOutside(static_cast<std::uint8_t>(levels));
                break;
            }
        }
    }

    Bus bus_;
};

SimBus& simBus()
{
    static SimBus bus;
    return bus;
}

std::int32_t openCom(const char*)
{
    return simBus().lineCall([](Bus&) { return 1; });
}

std::int32_t setDtr(std::int32_t level)
{
    return simBus().lineCall([level](Bus& bus) {
        bus.setDtr(level != 0);
        return level != 0;
    });
}

std::int32_t setRts(std::int32_t level)
{
    return simBus().lineCall([level](Bus& bus) {
        bus.setRts(level != 0);
        return level != 0;
    });
}

std::int32_t getDsr()
{
    return simBus().lineCall([](Bus& bus) { return bus.sda() ? 1 : 0; });
}

} // namespace

const BuiltInLineDriver& pageSimDriver()
{
    static const BuiltInLineDriver driver{openCom, setDtr, setRts, getDsr};
    return driver;
}

Bus& pageSimBus()
{
    return simBus().bus();
}

} // namespace i2csim
