/*
 * Parses and prints the adapter setting, and models what an adapter makes DSR read. Names go both
 * ways through one table; Direct has no name there, so parseAdapter never returns it and
 * adapterText writes it as "direct". For Lag, linesAt records each change of SDA, and dsr drops
 * the changes that are not yet lagMs old to give the level seen then.
 */
#include "core/adapter_model.h"

#include <array>
#include <charconv>
#include <utility>

namespace i2csim {

namespace {

// One table serves both parsing and printing, so a name and its kind cannot drift apart.
constexpr std::array<std::pair<std::string_view, AdapterKind>, 6> kNamedKinds{{
    {"stuck-high", AdapterKind::StuckHigh},
    {"stuck-low", AdapterKind::StuckLow},
    {"inverted", AdapterKind::Inverted},
    {"swapped", AdapterKind::Swapped},
    {"erratic", AdapterKind::Erratic},
    {"no-pullup", AdapterKind::NoPullup},
}};

constexpr std::string_view kLagPrefix = "lag:";
// A status older than a second is no lag but a stuck line.
constexpr int kLongestLagMs = 1000;

} // namespace

std::optional<AdapterSetup> parseAdapter(std::string_view text)
{
    for (const auto& [name, kind] : kNamedKinds) {
        if (text == name) return AdapterSetup{kind};
    }
    // Any text that is not a name must be "lag:" followed by a decimal count of milliseconds.
    if (!text.starts_with(kLagPrefix)) return std::nullopt;
    text.remove_prefix(kLagPrefix.size());
    int lagMs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), lagMs);
    // "lag:-5", "lag:+5", "lag:1001" and "lag:5ms" are refused; "lag:0" and "lag:1000" are
    // accepted.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || lagMs < 0 || lagMs > kLongestLagMs)
        return std::nullopt;
    return AdapterSetup{AdapterKind::Lag, lagMs};
}

std::string adapterText(const AdapterSetup& setup)
{
    if (setup.kind == AdapterKind::Direct) return "direct";
    if (setup.kind == AdapterKind::Lag) return std::string(kLagPrefix) + std::to_string(setup.lagMs);
    for (const auto& [name, kind] : kNamedKinds) {
        if (kind == setup.kind) return std::string(name);
    }
    return "direct";
}

void AdapterModel::linesAt(std::int64_t timeNs, bool sda)
{
    // A level equal to the newest entry is not stored, so the history holds alternating levels.
    if (setup_.kind != AdapterKind::Lag || history_.back().sda == sda) return;
    history_.push_back({timeNs, sda});
}

int32_t AdapterModel::dsr(std::int64_t timeNs, bool scl, bool sda)
{
    switch (setup_.kind) {
    case AdapterKind::Direct:
    case AdapterKind::NoPullup:
        return sda ? 1 : 0;
    case AdapterKind::Lag: {
        // With a lag of 5 ms at 12,000,000 ns, seen is 7,000,000; from
        // {0,high},{6e6,low},{9e6,high} the first entry is dropped and DSR reads low.
        const std::int64_t seen = timeNs - std::int64_t{setup_.lagMs} * 1'000'000;
        while (history_.size() > 1 && history_[1].timeNs <= seen) history_.pop_front();
        return history_.front().sda ? 1 : 0;
    }
    case AdapterKind::StuckHigh:
        return 1;
    case AdapterKind::StuckLow:
        return 0;
    case AdapterKind::Inverted:
        return sda ? 0 : 1;
    case AdapterKind::Swapped:
        return scl ? 1 : 0;
    case AdapterKind::Erratic:
        // The low bit of a generator with a fixed seed: it looks random, but every model gives the
        // same sequence.
        return static_cast<int32_t>(noise_() & 1);
    }
    return sda ? 1 : 0;
}

} // namespace i2csim
