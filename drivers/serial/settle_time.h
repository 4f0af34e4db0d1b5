// A wait before a DSR reading that follows a line change, for an adapter
// whose DSR comes late (a status that the driver caches from the adapter's
// interrupt packets). Zero, the default, leaves the timing as it was.
#pragma once

#include <optional>
#include <string>

namespace serialdriver {

inline constexpr const char* kSettleVariable = "I2CBUS_SERIAL_SETTLE_MS";
inline constexpr int kLongestSettleMs = 1000;

struct SettleSetting {
    int milliseconds = 0;
    std::string problem; // the value refused, and why; it then counts as 0
};

// I2CBUS_SERIAL_SETTLE_MS: 0 to kLongestSettleMs, in milliseconds; unset or empty is 0.
SettleSetting settleSetting(const char* value);

class SettleTime;
// The settle time the environment asks for; a refused value is said in one
// line on stderr, after `who` ("port.dll").
SettleTime settleTimeFromEnvironment(const char* who);

class SettleTime {
public:
    explicit SettleTime(int milliseconds = 0) : milliseconds_(milliseconds) {}

    void lineChanged() { changed_ = milliseconds_ != 0; }
    void beforeReading()
    {
        if (changed_) waitOut();
    }

private:
    void waitOut();

    int milliseconds_;
    bool changed_ = false;
};

} // namespace serialdriver
