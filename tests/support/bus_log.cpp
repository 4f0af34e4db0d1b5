/*
 * Keeps one log for the whole process and gives two views of it: the line calls as one text
 * separated by blanks, and the transfers a logic analyser would decode. The analyser replays the
 * entries in order, with DTR as SDA and RTS as SCL. It opens a transfer at each START, takes each
 * bit when the clock falls, and packs every nine bits into a byte and its acknowledge bit.
 */
#include "bus_log.h"

#include <cstdio>
#include <sstream>

std::vector<std::string>& busLog()
{
    // A static created on first use, so appending works from any caller, whatever the order of
    // initialisation.
    static std::vector<std::string> log;
    return log;
}

void appendToBusLog(const char* entry)
{
    busLog().emplace_back(entry);
}

std::string lineCalls(const std::vector<std::string>& log)
{
    std::ostringstream calls;
    for (const auto& entry : log) {
        if (entry == "pause") continue;
        // tellp() is 0 only before the first entry, so blanks come only between entries, never in
        // front of them.
        if (calls.tellp() > 0) calls << ' ';
        calls << entry;
    }
    return calls.str();
}

namespace {

class Analyser {
public:
    void line(const std::string& entry)
    {
        if (entry.starts_with("DTR("))
            data(entry[4] == '1');
        else if (entry.starts_with("RTS("))
            clock(entry[4] == '1');
        else if (entry.starts_with("DSR()=") && scl_ && !readThisClock_) {
            readThisClock_ = true;
            sample_ = sample_ && std::stoi(entry.substr(6)) != 0;
        }
    }

    std::vector<Transfer> transfers;

private:
    void data(bool high)
    {
        // SDA falling while SCL is high is a START, and it drops any partly gathered bits.
        if (scl_ && sda_ && !high) { // START
            transfers.emplace_back();
            bits_.clear();
            clocked_ = false;
        }
        sda_ = high;
    }

    void clock(bool high)
    {
        if (high && !scl_) {
            // The bit's level is taken at the rising edge and recorded when the clock falls.
            sample_ = sda_;
            readThisClock_ = false;
            clocked_ = true;
        }
        // The fall that ends a START is no bit; only a clock that rose after it.
        if (!high && scl_ && clocked_) bit(sample_);
        scl_ = high;
    }

    void bit(bool value)
    {
        bits_.push_back(value);
        if (bits_.size() < 9) return;
        int byte = 0;
        // Most significant bit first: bits 0,1,0,0,0,0,0,0 give 0x40. The ninth bit is the
        // acknowledge.
        for (int i = 0; i < 8; ++i) byte = byte << 1 | bits_[i];
        // Bits clocked before any START go into a transfer marked as not started.
        if (transfers.empty()) transfers.push_back({{}, {}, false});
        transfers.back().bytes.push_back(byte);
        transfers.back().acks.push_back(bits_[8]);
        bits_.clear();
    }

    bool sda_ = true;
    bool scl_ = true;
    bool sample_ = true;
    bool readThisClock_ = false;
    bool clocked_ = false;
    std::vector<bool> bits_;
};

} // namespace

void PrintTo(const Transfer& transfer, std::ostream* out)
{
    *out << (transfer.started ? "START" : "(no START)");
    for (std::size_t i = 0; i < transfer.bytes.size(); ++i) {
        char byte[8];
        std::snprintf(byte, sizeof(byte), " 0x%02X", transfer.bytes[i] & 0xFF);
        *out << byte;
        if (i < transfer.acks.size()) *out << (transfer.acks[i] ? " NACK" : " ACK");
    }
}

std::vector<Transfer> decodeTransfers(const std::vector<std::string>& log)
{
    Analyser analyser;
    for (const auto& entry : log) analyser.line(entry);
    return analyser.transfers;
}
