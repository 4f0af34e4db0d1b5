#include "page_sim_driver.h"

#include "core/bus.h"
#include "core/sim_config.h"
#include "device_names.h"

#include <i2cbus/expander_addresses.h>

#include <emscripten.h>

#include <sstream>
#include <string>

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

EM_JS(void, bench_show, (const char* devices), { postMessage({ op: "bench", text: UTF8ToString(devices) }); });
// clang-format on

class SimBus {
public:
    // The bench shows the devices from the start, before any line call.
    SimBus()
    {
        bus_.reset(i2csim::configFromValues(nullptr, nullptr).devices);
        show();
    }

    template <typename Call>
    std::int32_t lineCall(Call call)
    {
        takeRequests();
        const std::int32_t result = call(bus_);
        show();
        return result;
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

    // A line for each device ("device", address, latch, outside, pins, name)
    // and for each free address ("free", address, name); sent when it changed.
    void show()
    {
        std::ostringstream devices;
        for (const auto address : i2cbus::kExpanderAddresses) {
            if (const auto* device = bus_.device(address)) {
                devices << "device " << int(address) << ' ' << int(device->latch()) << ' ' << int(device->outside())
                        << ' ' << int(device->pins()) << ' ' << deviceName(address) << '\n';
            } else {
                devices << "free " << int(address) << ' ' << deviceName(address) << '\n';
            }
        }
        if (devices.str() == shown_) return;
        shown_ = devices.str();
        bench_show(shown_.c_str());
    }

    i2csim::Bus bus_;
    std::string shown_ = "-";
};

SimBus& Bus()
{
    static SimBus bus;
    return bus;
}

std::int32_t OpenCom(const char*)
{
    return Bus().lineCall([](i2csim::Bus&) { return 1; });
}

std::int32_t SetDtr(std::int32_t level)
{
    return Bus().lineCall([level](i2csim::Bus& bus) {
        bus.setDtr(level != 0);
        return level != 0;
    });
}

std::int32_t SetRts(std::int32_t level)
{
    return Bus().lineCall([level](i2csim::Bus& bus) {
        bus.setRts(level != 0);
        return level != 0;
    });
}

std::int32_t GetDsr()
{
    return Bus().lineCall([](i2csim::Bus& bus) { return bus.sda() ? 1 : 0; });
}

} // namespace

const BuiltInLineDriver& PageSimDriver()
{
    static const BuiltInLineDriver driver{OpenCom, SetDtr, SetRts, GetDsr};
    Bus();
    return driver;
}
