#include "bus_decoder.h"

#include <optional>

#include "core/i2c_framer.h"

namespace bench {

namespace {

using Frame = i2csim::FrameEvent;

// The level above the simulator's framer, as a protocol decoder stacks on an
// I2C decoder: the framer says what each change means for the bits, this
// gathers their times into bytes and the bytes into cycles.
class CycleDecoder {
public:
    explicit CycleDecoder(std::span<const LineChange> changes) : changes_(changes) {}

    std::vector<DecodedCycle> run(std::int64_t now)
    {
        if (changes_.empty()) return {};
        i2csim::I2cFramer framer(changes_[0].scl, changes_[0].sda);
        for (std::size_t i = 1; i < changes_.size(); ++i) step(i, framer.observe(changes_[i].scl, changes_[i].sda));
        const LineChange& last = changes_.back();
        if (open_ && last.scl && last.sda && now - last.timeNs >= kRestNs) finish();
        return std::move(cycles_);
    }

private:
    void step(std::size_t i, const Frame& frame)
    {
        const std::int64_t time = changes_[i].timeNs;
        auto& bits = byte_.bits;
        switch (frame.kind) {
        case Frame::Kind::Start:
            start(i);
            return;
        case Frame::Kind::Stop:
            stop(i);
            return;
        case Frame::Kind::DataBitSampled:
            bits[frame.bit].rise = bits[frame.bit].fall = time;
            break;
        case Frame::Kind::DataBitEnd:
            bits[frame.bit - 1].fall = time;
            break;
        case Frame::Kind::ByteEnd:
            bits[7].fall = time;
            break;
        case Frame::Kind::AckSampled:
            byte_.value = frame.byte;
            byte_.ack = frame.ack;
            for (std::size_t bit = 0; bit < 8; ++bit) bits[bit].level = (frame.byte >> (7 - bit)) & 1;
            bits[8] = {.rise = time, .fall = time, .level = !frame.ack};
            break;
        case Frame::Kind::AckEnd:
            bits[8].fall = time;
            open_->bytes.push_back(byte_);
            break;
        case Frame::Kind::None:
            break;
        }
        if (open_) extend(i);
    }

    void start(std::size_t i)
    {
        if (open_) finish();
        open_.emplace();
        open_->start = changes_[i].timeNs;
        open_->firstChange = i;
        extend(i);
    }

    void stop(std::size_t i)
    {
        if (!open_) return;
        open_->stop = true;
        extend(i);
        finish();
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
    }

    std::span<const LineChange> changes_;
    std::optional<DecodedCycle> open_;
    DecodedByte byte_; // the one being clocked
    std::vector<DecodedCycle> cycles_;
};

} // namespace

std::vector<DecodedCycle> decodeCycles(std::span<const LineChange> changes, std::int64_t now)
{
    return CycleDecoder(changes).run(now);
}

} // namespace bench
