// Drives the simulated expander bus with arbitrary DTR and RTS calls and,
// after every call, holds each device against a reference that works out from
// the line edges alone where I2C lets a slave pull SDA low: while it
// acknowledges a byte addressed to it, and while it sends a 0 bit of a read.
// It must pull exactly there, latch exactly the bytes written to it, and the
// bus must show SDA low exactly while the master or a device pulls it.
//
// Input: two bytes choose which of the sixteen expander addresses have a
// device; every further byte is one step (see Step below).
#include "core/bus.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "expander_addresses.h"

namespace {

using i2cbus::kExpanderAddresses;

// One slave as the protocol sees it.
struct Slave {
    uint8_t address;
    uint8_t latch = 0xFF;
    uint8_t outside = 0xFF;
    enum class Role : uint8_t { None, Written, Read } role = Role::None;
    bool acknowledging = false;
    bool sending = false;
    uint8_t byte = 0; // the byte being sent
};

// What a logic analyser on SCL and SDA knows, turned into each slave's duty.
class Protocol {
public:
    explicit Protocol(const std::vector<i2csim::DeviceSetup>& devices)
    {
        for (const auto& device : devices) slaves_.push_back({.address = device.address});
    }

    // The lines after a call: the clock changes first, then the data line.
    void lines(bool scl, bool sda)
    {
        if (scl != scl_) {
            scl_ = scl;
            if (transfer_) scl ? clockRose() : clockFell();
        }
        if (sda != sda_) {
            sda_ = sda;
            if (scl_) sda ? stop() : start();
        }
    }

    bool mustPull(const Slave& slave) const
    {
        if (slave.acknowledging) return true;
        if (!slave.sending) return false;
        const int bit = scl_ ? rises_ - 1 : rises_; // driven from one fall to the next
        return (slave.byte >> (7 - bit) & 1) == 0;
    }

    std::vector<Slave>& slaves() { return slaves_; }

private:
    void start()
    {
        transfer_ = true;
        addressFrame_ = true;
        rises_ = 0;
        shift_ = 0;
        for (auto& slave : slaves_) slave.role = Slave::Role::None, slave.acknowledging = slave.sending = false;
    }

    void stop()
    {
        transfer_ = false;
        for (auto& slave : slaves_) slave.role = Slave::Role::None, slave.acknowledging = slave.sending = false;
    }

    void clockRose()
    {
        if (++rises_ <= 8) {
            shift_ = static_cast<uint8_t>(shift_ << 1 | sda_);
            return;
        }
        for (auto& slave : slaves_) {
            if (addressFrame_) continue;
            if (slave.role == Slave::Role::Written) slave.latch = shift_;
            // A read goes on only while the master acknowledges.
            if (slave.role == Slave::Role::Read && sda_) slave.role = Slave::Role::None;
        }
    }

    void clockFell()
    {
        if (rises_ == 0) return; // the fall that completes a START
        if (rises_ == 8) {
            for (auto& slave : slaves_) {
                if (addressFrame_ && (shift_ & 0xFE) == slave.address)
                    slave.role = shift_ & 1 ? Slave::Role::Read : Slave::Role::Written;
                slave.acknowledging
                    = slave.role == Slave::Role::Written || (addressFrame_ && slave.role == Slave::Role::Read);
                slave.sending = false;
            }
        } else if (rises_ == 9) {
            for (auto& slave : slaves_) {
                slave.acknowledging = false;
                slave.sending = slave.role == Slave::Role::Read;
                slave.byte = slave.latch & slave.outside;
            }
            addressFrame_ = false;
            rises_ = 0;
            shift_ = 0;
        }
    }

    std::vector<Slave> slaves_;
    bool scl_ = true;
    bool sda_ = true;
    bool transfer_ = false;
    bool addressFrame_ = false;
    int rises_ = 0;
    uint8_t shift_ = 0;
};

class Fuzzing {
public:
    explicit Fuzzing(const std::vector<i2csim::DeviceSetup>& devices) : bus_(devices), protocol_(devices) {}

    void dtr(bool high)
    {
        dtr_ = high;
        bus_.setDtr(high);
        check("DTR");
    }

    void rts(bool high)
    {
        rts_ = high;
        bus_.setRts(high);
        check("RTS");
    }

    // DTR to the level, then a clock pulse (high, and low again unless told not to).
    void clock(bool data, bool fall = true)
    {
        dtr(data);
        rts(true);
        if (fall) rts(false);
    }

    void setOutside(size_t index, uint8_t levels)
    {
        auto& slaves = protocol_.slaves();
        if (slaves.empty()) return;
        auto& slave = slaves[index % slaves.size()];
        slave.outside = levels;
        bus_.device(slave.address)->setOutside(levels);
    }

private:
    void check(const char* call)
    {
        ++calls_;
        bool anyPull = false;
        for (const auto& device : bus_.devices()) anyPull = anyPull || device.pullsSdaLow();
        if (bus_.scl() != rts_) fail(call, "SCL does not follow RTS");
        if (bus_.sda() != (dtr_ && !anyPull)) fail(call, "SDA is not the AND of DTR and the devices");
        protocol_.lines(bus_.scl(), bus_.sda());
        for (const auto& slave : protocol_.slaves()) {
            const auto* device = bus_.device(slave.address);
            if (device->pullsSdaLow() != protocol_.mustPull(slave))
                fail(call,
                    device->pullsSdaLow() ? "a device pulls SDA where it may not"
                                          : "a device leaves SDA where it must pull it");
            if (device->latch() != slave.latch) fail(call, "a device latched other than what was written to it");
        }
    }

    [[noreturn]] void fail(const char* call, const char* what) const
    {
        std::fprintf(stderr, "after line call %zu (%s): %s\n", calls_, call, what);
        std::abort();
    }

    i2csim::Bus bus_;
    Protocol protocol_;
    bool dtr_ = true;
    bool rts_ = true;
    size_t calls_ = 0;
};

// One step: the top three bits of `code` choose it, `next` is the following
// input byte for the steps that need one (they consume it).
bool Step(Fuzzing& fuzzing, uint8_t code, const uint8_t* next)
{
    const bool low = code & 1;
    switch (code >> 5) {
    case 0:
        fuzzing.dtr(low);
        return false;
    case 1:
        fuzzing.rts(low);
        return false;
    case 2: // START
        fuzzing.clock(true, false);
        fuzzing.dtr(false);
        fuzzing.rts(false);
        return false;
    case 3: // STOP
        fuzzing.rts(false);
        fuzzing.dtr(false);
        fuzzing.rts(true);
        fuzzing.dtr(true);
        return false;
    case 4: // one clocked bit
        fuzzing.clock(low);
        return false;
    case 5: // the master reads a byte, then acknowledges it or not
        for (int bit = 0; bit < 8; ++bit) fuzzing.clock(true);
        fuzzing.clock(!low);
        fuzzing.dtr(true);
        return false;
    case 6: // the master sends the next byte and clocks the acknowledge
        if (!next) return false;
        for (int mask = 0x80; mask != 0; mask >>= 1) fuzzing.clock(*next & mask);
        fuzzing.clock(true);
        return true;
    default: // the outside drives the next byte onto a device's pins
        if (!next) return false;
        fuzzing.setOutside(code & 0x0F, *next);
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const unsigned present = data[0] | data[1] << 8;
    std::vector<i2csim::DeviceSetup> devices;
    for (size_t i = 0; i < kExpanderAddresses.size(); ++i) {
        if (present >> i & 1) devices.push_back({.address = kExpanderAddresses[i]});
    }
    Fuzzing fuzzing(devices);
    for (size_t i = 2; i < size; ++i) {
        if (Step(fuzzing, data[i], i + 1 < size ? &data[i + 1] : nullptr)) ++i;
    }
    return 0;
}
