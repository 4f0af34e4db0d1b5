#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace i2csim {

enum class AdapterKind { Direct, Lag, StuckHigh, StuckLow, Inverted, Swapped, Erratic, NoPullup };

struct AdapterSetup {
    AdapterKind kind = AdapterKind::Direct;
    int lagMs = 0; // Lag only

    friend bool operator==(const AdapterSetup&, const AdapterSetup&) = default;
};

// The value of I2CBUS_SIM_ADAPTER: "lag:MS", "stuck-high", "stuck-low",
// "inverted", "swapped", "erratic" or "no-pullup"; none for any other.
std::optional<AdapterSetup> parseAdapter(std::string_view text);
// As the variable takes it; "direct" for none.
std::string adapterText(const AdapterSetup& setup);

// The serial adapter between the port's lines and the bus, as a real one
// can be: it decides what the bus's data line is driven with and what DSR
// reads of it. Plain C++; the time comes from the caller.
class AdapterModel {
public:
    AdapterModel() = default;
    explicit AdapterModel(AdapterSetup setup) : setup_(setup) {}

    const AdapterSetup& setup() const { return setup_; }
    // What reaches SDA when DTR is set: without a pull-up it never rises.
    bool dataDrive(bool dtr) const { return setup_.kind != AdapterKind::NoPullup && dtr; }
    // Called after every line call with the bus's lines then.
    void linesAt(std::int64_t timeNs, bool sda);
    int32_t dsr(std::int64_t timeNs, bool scl, bool sda);

private:
    struct Level {
        std::int64_t timeNs;
        bool sda;
    };

    AdapterSetup setup_;
    // The data line's changes for a lag: the oldest one is what DSR reads
    // until a newer one is lagMs old.
    std::deque<Level> history_{{0, true}};
    // A floating input: the same readings in every run.
    std::minstd_rand noise_{23};
};

} // namespace i2csim
