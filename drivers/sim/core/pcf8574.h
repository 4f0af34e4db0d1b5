#pragma once

#include <cstdint>

#include "core/i2c_framer.h"

namespace i2csim {

struct DeviceSetup {
    std::uint8_t address = 0; // write form
    std::uint8_t outside = 0xFF; // what the outside drives onto the pins; 1 = not pulled
    bool operator==(const DeviceSetup&) const = default;
};

// A PCF8574 or PCF8574A slave, driven by the bus's frame events.
class Pcf8574 {
public:
    Pcf8574() = default;
    explicit Pcf8574(DeviceSetup setup) : address_(setup.address), outside_(setup.outside) {}

    std::uint8_t address() const { return address_; }
    std::uint8_t latch() const { return latch_; }
    std::uint8_t outside() const { return outside_; }
    // Quasi-bidirectional pins: low when the latch holds 0 or the outside pulls.
    std::uint8_t pins() const { return latch_ & outside_; }
    bool pullsSdaLow() const { return pullsSdaLow_; }

    void setOutside(std::uint8_t levels) { outside_ = levels; }

    // Returns true when the event latched a written byte into the outputs.
    bool onFrame(const FrameEvent& event);

private:
    enum class State : std::uint8_t {
        Idle, // not addressed: waits for a START
        Address, // takes in the address byte
        AckWriteAddress, // pulls SDA for the acknowledge of its write address
        AckReadAddress, // the same for its read address
        Receive, // takes in a data byte
        AckData, // pulls SDA for the acknowledge of a data byte
        Transmit, // drives the bits of a read byte
        AwaitMasterAck, // released SDA for the master's acknowledge
        MasterAcked, // the master wants another byte
    };

    void byteEnded(std::uint8_t byte);
    bool acknowledgeSampled(bool ack);
    void acknowledgeEnded();
    void beginTransmit();
    void driveBit(int index);

    std::uint8_t address_ = 0;
    std::uint8_t latch_ = 0xFF; // power-on: every output high
    std::uint8_t outside_ = 0xFF;
    State state_ = State::Idle;
    std::uint8_t received_ = 0;
    std::uint8_t sending_ = 0;
    bool pullsSdaLow_ = false;
};

} // namespace i2csim
