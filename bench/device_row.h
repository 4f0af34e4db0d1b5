#pragma once

#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

#include "led.h"
#include "shared/bus_snapshot.h"

namespace bench {

// One simulated expander: its type and address, eight lamps for its pin
// levels (lit = high) and eight switches with which the outside pulls a pin
// low. A switch shows what was asked for until the driver has taken it.
class DeviceRow : public QWidget {
    Q_OBJECT

public:
    explicit DeviceRow(std::uint8_t address, QWidget* parent = nullptr);

    void showDevice(const i2csim::shared::DeviceSnapshot& device);
    std::uint8_t address() const { return address_; }

signals:
    void outsideRequested(std::uint8_t address, std::uint8_t levels);

private:
    void switchToggled();
    void showSwitches(std::uint8_t levels);

    std::uint8_t address_;
    std::array<Led*, 8> pins_{}; // P7 first
    std::array<QToolButton*, 8> switches_{}; // P7 first; checked = pulled low
    std::optional<std::uint8_t> asked_;
};

} // namespace bench
