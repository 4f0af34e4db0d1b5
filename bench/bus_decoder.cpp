#include "bus_decoder.h"

#include <optional>

namespace bench {

namespace {

class CycleDecoder {
public:
    explicit CycleDecoder(std::span<const LineChange> changes) : changes_(changes) {}

    std::vector<DecodedCycle> run(std::int64_t now)
    {
        for (std::size_t i = 1; i < changes_.size(); ++i) step(i);
        if (open_ && !changes_.empty()) {
            const LineChange& last = changes_.back();
            if (last.scl && last.sda && now - last.timeNs >= kRestNs) finish();
        }
        return std::move(cycles_);
    }

private:
    void step(std::size_t i)
    {
        const LineChange& before = changes_[i - 1];
        const LineChange& now = changes_[i];
        if (before.scl && now.scl && before.sda != now.sda) {
            if (now.sda) {
                stop(i);
            } else {
                start(i);
            }
            return;
        }
        if (!open_) return;
        if (now.scl && !before.scl) bits_.push_back({.rise = now.timeNs, .fall = now.timeNs, .level = now.sda});
        if (!now.scl && before.scl && !bits_.empty()) clockFell(now.timeNs);
        extend(i);
    }

    void start(std::size_t i)
    {
        if (open_) finish();
        open_.emplace();
        open_->start = changes_[i].timeNs;
        open_->firstChange = i;
        bits_.clear();
        extend(i);
    }

    void stop(std::size_t i)
    {
        if (!open_) return;
        open_->stop = true;
        extend(i);
        finish();
    }

    void clockFell(std::int64_t time)
    {
        bits_.back().fall = time;
        if (bits_.size() < 9) return;
        DecodedByte byte{.ack = !bits_[8].level};
        for (std::size_t bit = 0; bit < 9; ++bit) byte.bits[bit] = bits_[bit];
        for (std::size_t bit = 0; bit < 8; ++bit)
            byte.value = static_cast<std::uint8_t>((byte.value << 1) | bits_[bit].level);
        open_->bytes.push_back(byte);
        bits_.clear();
    }

    void extend(std::size_t i)
    {
        open_->last = changes_[i].timeNs;
        open_->endChange = i + 1;
    }

    // Bits of an unfinished byte (the closing clock) are no byte.
    void finish()
    {
        cycles_.push_back(std::move(*open_));
        open_.reset();
        bits_.clear();
    }

    std::span<const LineChange> changes_;
    std::optional<DecodedCycle> open_;
    std::vector<DecodedBit> bits_;
    std::vector<DecodedCycle> cycles_;
};

} // namespace

std::vector<DecodedCycle> decodeCycles(std::span<const LineChange> changes, std::int64_t now)
{
    return CycleDecoder(changes).run(now);
}

} // namespace bench
