#include "page_sim_driver.h"

#include "core/sim_config.h"

#include <emscripten.h>

#include <sstream>
#include <string>

namespace i2csim {
namespace {

// The bench's requests wait in the worker (web/worker.js) until a line call
// takes them, as the desktop driver takes its bench's.
// clang-format off
EM_JS(int, bench_take_request, (char* buffer, int size), {
    const request = self.pageLink.takeBenchRequest();
    if (request === null) return 0;
    stringToUTF8(request, buffer, size);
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
    // "add 64", "remove 64", "inputs 64 251"
    void takeRequests()
    {
        char request[64];
        while (bench_take_request(request, sizeof request)) {
            std::istringstream in(request);
            std::string kind;
            int address = 0;
            int levels = 0xFF;
            in >> kind >> address >> levels;
            if (kind == "add") bus_.addDevice({static_cast<std::uint8_t>(address), 0xFF});
            if (kind == "remove") bus_.removeDevice(address);
            if (auto* device = bus_.device(address); device && kind == "inputs")
                device->setOutside(static_cast<std::uint8_t>(levels));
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
