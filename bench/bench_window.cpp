/*
 * Builds the bench window and refreshes it from the shared region on a timer. Each tick attaches
 * or reattaches to the region, takes a snapshot through the StateReader, and passes it to showBus
 * for the lamps and device rows and to showLastCycle for the timing diagram. Requests from the
 * switches and the Add/Remove buttons go back through the same reader, but only while serving()
 * reports that this bench holds the serving role. refuse keeps one failure message on screen and
 * on stderr until attach succeeds again. tick resets reader_, which was built on the mapped
 * memory, before it unmaps region_.
 */
#include "bench_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

#include "bus_decoder.h"
#include "device_names.h"
#include "shared/monotonic_clock.h"
#include "sim_variables.h"
#include "timing_diagram.h"

namespace bench {

namespace {

namespace shared = i2csim::shared;

// With kReattachTicks at 40, a mapped region that has no owner is mapped afresh about every 40 ×
// 25 ms = 1 s.
constexpr int kTickMs = 25;
// While no driver owns the region, map its name afresh now and then: it may
// have been removed and made anew.
constexpr int kReattachTicks = 40;
// The summary shows this until a cycle of the current owner's history has been decoded, and
// showLastCycle puts it back whenever that history changes.
const char* const kNoCycle = "none yet";

// A width of 0 lets the label size itself. The header widths match DeviceRow: 110 is its name
// label, and 8 * 18 + 12 covers eight 16-pixel lamps with 2 pixels of spacing each, plus the
// 12-pixel gap before the switches.
QLabel* caption(const QString& text, int width = 0)
{
    auto* label = new QLabel(text);
    if (width) label->setFixedWidth(width);
    return label;
}

} // namespace

// Every slot gets a row up front, hidden until a snapshot marks that device present. The
// constructor ends with one direct tick, so the first state appears without waiting for the timer.
BenchWindow::BenchWindow(std::string regionName, Second second, QWidget* parent)
    : QWidget(parent), regionName_(std::move(regionName)), second_(second)
{
    setWindowTitle("I2C bench");
    auto* layout = new QVBoxLayout(this);

    status_ = new QLabel;
    status_->setObjectName("status");
    layout->addWidget(status_);
    readOnly_ = new QLabel;
    readOnly_->setObjectName("readOnly");
    readOnly_->hide();
    layout->addWidget(readOnly_);

    auto* lines = new QHBoxLayout;
    scl_ = new Led(QColor(60, 140, 255));
    sda_ = new Led(QColor(60, 200, 90));
    masterDrives_ = new QLabel;
    lines->addWidget(caption("SCL"));
    lines->addWidget(scl_);
    lines->addSpacing(10);
    lines->addWidget(caption("SDA"));
    lines->addWidget(sda_);
    lines->addSpacing(16);
    lines->addWidget(masterDrives_);
    lines->addStretch();
    layout->addLayout(lines);

    devices_ = new QGroupBox("Simulated devices");
    auto* deviceLayout = new QVBoxLayout(devices_);
    auto* header = new QHBoxLayout;
    header->setSpacing(2);
    header->addWidget(caption("Device", 110));
    header->addWidget(caption("Pins P7..P0 (lit: high)", 8 * 18 + 12));
    header->addWidget(caption("Pull low from outside"));
    header->addStretch();
    deviceLayout->addLayout(header);
    noDevices_ = new QLabel("No device on the bus: nothing acknowledges.");
    noDevices_->hide();
    deviceLayout->addWidget(noDevices_);
    for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
        rows_[slot] = new DeviceRow(shared::addressOfSlot(slot));
        rows_[slot]->hide();
        connect(rows_[slot], &DeviceRow::outsideRequested, this, [this](std::uint8_t address, std::uint8_t levels) {
            // Requests go out only while a reader exists and this bench serves. Otherwise they are
            // not sent.
            if (reader_ && serving()) reader_->requestOutside(address, levels);
        });
        deviceLayout->addWidget(rows_[slot]);
    }
    auto* change = new QHBoxLayout;
    addresses_ = new QComboBox;
    for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
        const std::uint8_t address = shared::addressOfSlot(slot);
        // The item's data holds the address, and requestPresence reads it back through
        // currentData.
        addresses_->addItem(QString::fromStdString(deviceName(address)), address);
    }
    auto* add = new QPushButton("&Add");
    auto* remove = new QPushButton("&Remove");
    connect(add, &QPushButton::clicked, this, [this] { requestPresence(true); });
    connect(remove, &QPushButton::clicked, this, [this] { requestPresence(false); });
    change->addWidget(addresses_);
    change->addWidget(add);
    change->addWidget(remove);
    change->addStretch();
    deviceLayout->addLayout(change);
    layout->addWidget(devices_);

    auto* cycle = new QGroupBox("Last bus cycle");
    auto* cycleLayout = new QVBoxLayout(cycle);
    cycleSummary_ = new QLabel(kNoCycle);
    cycleSummary_->setObjectName("cycleSummary");
    cycleSummary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    diagram_ = new TimingDiagramView;
    diagram_->setObjectName("diagram");
    cycleLayout->addWidget(cycleSummary_);
    cycleLayout->addWidget(diagram_);
    layout->addWidget(cycle, 1);

    connect(&timer_, &QTimer::timeout, this, &BenchWindow::tick);
    timer_.start(kTickMs);
    tick();
}

void BenchWindow::tick()
{
    // The counter advances only while the region is mapped but no driver owns it, because && skips
    // the ++ otherwise. Without a reader, attach is tried on every tick.
    const bool ownerless = reader_ && !region_.owned();
    if (!reader_ || (ownerless && ++ticksSinceAttach_ >= kReattachTicks)) attach();
    if (!reader_) return;
    const auto bus = reader_->snapshot();
    // Lost is checked after the snapshot so that a snapshot from a lost region is never shown.
    // Dropping the reader makes the next tick attach again.
    if (region_.lost()) {
        reader_.reset();
        region_.unmap();
        refuse("Lost", shared::MappedRegion::kLostReason);
        return;
    }
    // No snapshot this tick: what is on screen stays.
    if (!bus) return;
    const bool running = region_.owned();
    const QString who = running ? QString("Simulated bus of process %1").arg(bus->ownerPid)
                                : QString("No program on the bus; last state of process %1").arg(bus->ownerPid);
    // A driver that takes the region over drops requests it finds there.
    devices_->setEnabled(running && serving());
    // The adapter name is a fixed array that need not be terminated, so strnlen bounds it to the
    // array size. An empty name is shown as "direct".
    const QString adapter
        = QString::fromLatin1(bus->adapter.data(), qsizetype(strnlen(bus->adapter.data(), bus->adapter.size())));
    status_->setText(QString("%1 (%2), adapter %3, %4 cycles")
                         .arg(who, QString::fromStdString(regionName_), adapter.isEmpty() ? "direct" : adapter)
                         .arg(bus->starts));
    showBus(*bus);
    showLastCycle(*bus);
}

// Clearing serving_ makes serving() ask for the role again on the new mapping. On success,
// refusal_ is cleared so a later failure is reported afresh. A failure without problem text only
// shows the waiting line, and only when no refusal is already on screen.
void BenchWindow::attach()
{
    ticksSinceAttach_ = 0;
    reader_.reset();
    std::string problem;
    serving_ = false;
    if (region_.attach(regionName_, problem)) {
        reader_.emplace(*region_.get());
        refusal_.clear();
    } else if (!problem.empty()) {
        refuse("Refused", problem);
    } else if (refusal_.empty()) {
        status_->setText(QString("Waiting for the simulated bus (%1)...").arg(QString::fromStdString(regionName_)));
    }
}

// region_.serve is asked only until it grants the role. After that, serving_ stays true until the
// next attach. A refusal naming another pid is reported once for each distinct pid.
bool BenchWindow::serving()
{
    std::int32_t other = 0;
    if (!serving_) serving_ = region_.serve(other);
    if (!serving_ && other && other != otherBench_) {
        otherBench_ = other;
        const bool ends = second_ == Second::Ends;
        const std::string message = "Another bench (pid " + std::to_string(other) + ") already serves "
            + i2csim::kRegionVariable + "=\"" + regionName_
            + "\": " + (ends ? "this one is not started" : "this one only shows the bus");
        std::fprintf(stderr, "i2cbench: %s\n", message.c_str());
        readOnly_->setText(QString::fromStdString(message));
        if (ends) {
            ending_ = true;
            close();
            // Queued, so the quit takes effect once the event loop runs. The first call comes from
            // the constructor, before main reaches exec, and main skips show() when ending() is
            // set.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
    }
    // The read-only note shows only while this bench does not serve and another bench has been
    // seen.
    readOnly_->setVisible(!serving_ && otherBench_);
    return serving_;
}

void BenchWindow::refuse(const char* what, const std::string& problem)
{
    // Said once on stderr; the window keeps it until a region is fit again.
    const std::string message
        = std::string(what) + " the shared region " + i2csim::kRegionVariable + "=\"" + regionName_ + "\": " + problem;
    // tick and attach repeat the same failure on every tick. An identical message returns here, so
    // stderr gets it once.
    if (message == refusal_) return;
    refusal_ = message;
    std::fprintf(stderr, "i2cbench: %s\n", message.c_str());
    status_->setText(QString::fromStdString(message));
    devices_->setEnabled(false);
}

// rts and dtr are printed as the master's drive on SCL and SDA. Rows follow each slot's present
// flag, and the "no device" line shows when no slot is present.
void BenchWindow::showBus(const shared::BusSnapshot& bus)
{
    scl_->setLit(bus.scl);
    sda_->setLit(bus.sda);
    masterDrives_->setText(QString("master drives SCL %1, SDA %2").arg(bus.rts).arg(bus.dtr));
    bool any = false;
    for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
        const auto& device = bus.devices[slot];
        rows_[slot]->setVisible(device.present);
        if (device.present) rows_[slot]->showDevice(device);
        any = any || device.present;
    }
    noDevices_->setVisible(!any);
}

// The history key is the pair (owner pid, first change), so a new owner, or a restarted history
// from the same pid, clears the diagram.
void BenchWindow::showLastCycle(const shared::BusSnapshot& bus)
{
    // Only the current owner's cycles count: a new program starts afresh.
    const std::pair history{bus.ownerPid, bus.firstChange};
    if (history != shownHistory_) {
        shownHistory_ = history;
        shownCycleStart_ = -1;
        cycleSummary_->setText(kNoCycle);
        diagram_->setDiagram({});
    }
    const auto changes = reader_->changes(bus);
    // All recorded changes are decoded on every tick. Passing the current time lets a final cycle
    // count as whole once the lines have rested high for kRestNs.
    const auto cycles = bench::decodeCycles(changes, shared::monotonicNs());
    // The next tick decodes the same newest cycle with the same start and returns here, so the
    // diagram is redrawn only when a newer cycle arrives.
    if (cycles.empty() || cycles.back().start == shownCycleStart_) return;
    shownCycleStart_ = cycles.back().start;
    auto diagram = bench::layOutCycle(changes, cycles.back());
    cycleSummary_->setText(QString("%1   (%2 ms)")
                               .arg(QString::fromStdString(diagram.summary))
                               .arg(static_cast<double>(diagram.durationNs) / 1e6, 0, 'f', 1));
    diagram_->setDiagram(std::move(diagram));
}

void BenchWindow::requestPresence(bool present)
{
    if (reader_ && serving())
        reader_->requestPresence(static_cast<std::uint8_t>(addresses_->currentData().toUInt()), present);
}

} // namespace bench
