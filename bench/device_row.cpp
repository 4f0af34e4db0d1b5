/*
 * Shows one expander with eight lamps for its pin levels and eight checkable switches, index 0
 * standing for P7. A toggle packs the switches into a level byte (a checked switch clears its
 * bit), keeps that byte in asked_ and emits outsideRequested. showDevice shows asked_ instead of
 * the snapshot's outside byte until a snapshot reports exactly that byte, then it follows the
 * snapshot again.
 */
#include "device_row.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include "device_names.h"

namespace bench {

DeviceRow::DeviceRow(std::uint8_t address, QWidget* parent) : QWidget(parent), address_(address)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* name = new QLabel(QString::fromStdString(deviceName(address)));
    name->setFixedWidth(110);
    layout->addWidget(name);
    for (int i = 0; i < 8; ++i) {
        pins_[i] = new Led(QColor(255, 60, 40));
        pins_[i]->setToolTip(QStringLiteral("P%1 level").arg(7 - i));
        layout->addWidget(pins_[i]);
    }
    layout->addSpacing(12);
    for (int i = 0; i < 8; ++i) {
        switches_[i] = new QToolButton;
        switches_[i]->setText(QString::number(7 - i));
        switches_[i]->setCheckable(true);
        switches_[i]->setFixedSize(22, 20);
        switches_[i]->setToolTip(QStringLiteral("Pull P%1 low from outside").arg(7 - i));
        connect(switches_[i], &QToolButton::toggled, this, &DeviceRow::switchToggled);
        layout->addWidget(switches_[i]);
    }
    layout->addStretch();
}

void DeviceRow::showDevice(const i2csim::shared::DeviceSnapshot& device)
{
    for (int i = 0; i < 8; ++i) pins_[i]->setLit(((device.pins >> (7 - i)) & 1) != 0);
    // For example, asking 0xFE keeps the P0 switch down while snapshots still report 0xFF. The
    // first snapshot reporting 0xFE drops asked_.
    if (asked_ == device.outside) asked_.reset();
    showSwitches(asked_.value_or(device.outside));
}

void DeviceRow::switchToggled()
{
    std::uint8_t levels = 0;
    for (int i = 0; i < 8; ++i) {
        if (!switches_[i]->isChecked()) levels |= static_cast<std::uint8_t>(1 << (7 - i));
    }
    asked_ = levels;
    emit outsideRequested(address_, levels);
}

void DeviceRow::showSwitches(std::uint8_t levels)
{
    for (int i = 0; i < 8; ++i) {
        // Signals are blocked so that setting a switch from a snapshot does not send a request
        // back through switchToggled.
        const QSignalBlocker quiet(switches_[i]);
        switches_[i]->setChecked(((levels >> (7 - i)) & 1) == 0);
    }
}

} // namespace bench
