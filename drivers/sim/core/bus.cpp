#include "core/bus.h"

#include <algorithm>

namespace i2csim {

void Bus::reset(std::span<const DeviceSetup> devices)
{
    dtr_ = rts_ = scl_ = sda_ = true;
    framer_ = {};
    monitor_ = {};
    deviceCount_ = std::min(devices.size(), kMaxDevices);
    for (std::size_t i = 0; i < deviceCount_; ++i) devices_[i] = Pcf8574(devices[i]);
}

void Bus::setDtr(bool high)
{
    dtr_ = high;
    settle();
}

void Bus::setRts(bool high)
{
    rts_ = high;
    settle();
}

bool Bus::addDevice(DeviceSetup setup)
{
    if (!i2cbus::isExpanderAddress(setup.address) || device(setup.address) || deviceCount_ == kMaxDevices) return false;
    devices_[deviceCount_++] = Pcf8574(setup);
    return true;
}

bool Bus::removeDevice(std::int32_t addressByte)
{
    Pcf8574* gone = device(addressByte);
    if (!gone) return false;
    std::move(gone + 1, devices_.data() + deviceCount_, gone);
    --deviceCount_;
    // It may have been holding SDA low.
    settle();
    return true;
}

Pcf8574* Bus::device(std::int32_t addressByte)
{
    if (addressByte < 0 || addressByte > 0xFF) return nullptr;
    for (std::size_t i = 0; i < deviceCount_; ++i) {
        if (devices_[i].address() == (addressByte & 0xFE)) return &devices_[i];
    }
    return nullptr;
}

// The one place where the bus lines change level. Each pass hands the framer a
// single edge; a device that answers an edge by pulling or releasing SDA makes
// another pass, and as devices only do so on edges that cannot repeat (SCL
// falling, START, STOP), the loop ends after a few passes.
void Bus::settle()
{
    for (;;) {
        const bool sda = dtr_ && !devicePullsSdaLow();
        if (rts_ != scl_) {
            scl_ = rts_;
        } else if (sda != sda_) {
            sda_ = sda;
        } else {
            return;
        }
        if (lineObserver_) lineObserver_->onLines(scl_, sda_);
        dispatch(framer_.observe(scl_, sda_));
    }
}

void Bus::dispatch(const FrameEvent& event)
{
    if (event.kind == FrameEvent::Kind::None) return;
    if (const auto decoded = monitor_.onFrame(event)) report(*decoded);
    for (std::size_t i = 0; i < deviceCount_; ++i) {
        Pcf8574& device = devices_[i];
        if (device.onFrame(event)) {
            report({.kind = BusEvent::Kind::Outputs, .address = device.address(), .data = device.latch()});
        }
    }
}

void Bus::report(const BusEvent& event)
{
    if (observer_) observer_->onBusEvent(event);
}

bool Bus::devicePullsSdaLow() const
{
    for (std::size_t i = 0; i < deviceCount_; ++i) {
        if (devices_[i].pullsSdaLow()) return true;
    }
    return false;
}

} // namespace i2csim
