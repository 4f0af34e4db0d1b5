#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "device_row.h"
#include "led.h"
#include "shared/shared_region.h"
#include "shared/state_reader.h"
#include "timing_diagram_view.h"

namespace bench {

// The bench beside the program: the simulated devices with their pins and
// switches, the bus lines, and the last whole bus cycle as a timing diagram.
// It reads the driver's shared region at screen rate and never waits on it.
// One bench serves a region: a further one shows the bus and leaves the
// switches alone, or ends if asked to.
class BenchWindow : public QWidget {
public:
    enum class Second { ShowsTheBus, Ends };
    explicit BenchWindow(std::string regionName, Second second = Second::ShowsTheBus, QWidget* parent = nullptr);
    // A second bench that was asked to end has seen another and quits.
    bool ending() const { return ending_; }

private:
    void tick();
    void attach();
    void refuse(const char* what, const std::string& problem);
    // Whether this bench works the switches; tries to take the role over.
    bool serving();
    void showBus(const i2csim::shared::BusSnapshot& bus);
    void showLastCycle(const i2csim::shared::BusSnapshot& bus);
    void requestPresence(bool present);

    std::string regionName_;
    i2csim::shared::MappedRegion region_;
    std::optional<i2csim::shared::StateReader> reader_;
    int ticksSinceAttach_ = 0;
    std::int64_t shownCycleStart_ = -1;
    std::pair<std::int32_t, std::uint64_t> shownHistory_{0, 0};
    std::string refusal_;
    Second second_;
    bool serving_ = false;
    bool ending_ = false;
    std::int32_t otherBench_ = 0;

    QTimer timer_;
    QLabel* status_;
    QLabel* readOnly_;
    Led* scl_;
    Led* sda_;
    QLabel* masterDrives_;
    QGroupBox* devices_;
    std::array<DeviceRow*, i2csim::shared::kDeviceSlots> rows_{};
    QLabel* noDevices_;
    QComboBox* addresses_;
    QLabel* cycleSummary_;
    TimingDiagramView* diagram_;
};

} // namespace bench
