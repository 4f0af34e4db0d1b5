#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "expander_addresses.h"

#include "core/bus_event.h"
#include "core/bus_monitor.h"
#include "core/i2c_framer.h"
#include "core/pcf8574.h"

namespace i2csim {

// Sees every single line change, in the order the lines settle.
class LineObserver {
public:
    virtual void onLines(bool scl, bool sda) = 0;

protected:
    ~LineObserver() = default;
};

// The open-drain bus between the serial port's handshake lines and the
// expanders: SCL follows RTS; SDA is low while DTR is 0 or any device pulls it.
class Bus {
public:
    // Every expander address once.
    static constexpr std::size_t kMaxDevices = i2cbus::kExpanderAddressCount;

    Bus() = default;
    explicit Bus(std::span<const DeviceSetup> devices) { reset(devices); }

    // Forgets all bus and device state: lines idle high, devices just powered
    // up. Devices beyond kMaxDevices are left off.
    void reset(std::span<const DeviceSetup> devices);

    void setDtr(bool high);
    void setRts(bool high);
    bool dtr() const { return dtr_; }
    bool rts() const { return rts_; }
    bool scl() const { return scl_; }
    bool sda() const { return sda_; }

    // A new device starts as just powered up and waits for the next START.
    // False when the address is no expander's, is taken, or the bus is full.
    bool addDevice(DeviceSetup setup);
    // Either form of the address byte; false when there is no such device.
    bool removeDevice(std::int32_t addressByte);

    // Either form of the address byte finds the device; null when there is none.
    Pcf8574* device(std::int32_t addressByte);
    std::span<const Pcf8574> devices() const { return {devices_.data(), deviceCount_}; }

    // Null for none. The observer must outlive its use here.
    void setObserver(BusObserver* observer) { observer_ = observer; }
    void setLineObserver(LineObserver* observer) { lineObserver_ = observer; }

private:
    void settle();
    void dispatch(const FrameEvent& event);
    void report(const BusEvent& event);
    bool devicePullsSdaLow() const;

    bool dtr_ = true;
    bool rts_ = true;
    bool scl_ = true;
    bool sda_ = true;
    I2cFramer framer_;
    BusMonitor monitor_;
    std::array<Pcf8574, kMaxDevices> devices_{};
    std::size_t deviceCount_ = 0;
    BusObserver* observer_ = nullptr;
    LineObserver* lineObserver_ = nullptr;
};

} // namespace i2csim
