/*
 * Writes each cycle record to the output stream, as a plain line or as one JSON object, and
 * remembers the first write failure so later records are skipped. Cycle's acknowledged and
 * readFailed decide both the text shown and, through Bus, the exit code.
 */
#include "cycle_output.h"

#include "acknowledge.h"
#include "address_text.h"
#include "json_text.h"

#include "expander_addresses.h"
#include "read_display.h"

#include <cerrno>
#include <cstring>

namespace i2cbus {

const char* const kReadFailure = "DSR gave readings other than 0 and 1";

bool Cycle::acknowledged() const
{
    // A read has no dataCount, so value_or(0) passes 0 as its data count.
    return i2cbus::acknowledged(addressCount) && i2cbus::acknowledged(dataCount.value_or(0));
}

bool Cycle::readFailed() const
{
    // Only reads can fail this way: the bits must be exactly eight characters, each '0' or '1', so
    // seven characters or "1011x010" fail.
    return kind == Kind::Read && (bits.size() != 8 || bits.find_first_not_of("01") != std::string::npos);
}

namespace {

std::string ackText(int32_t count)
{
    return i2cbus::acknowledged(count) ? "ACK" : "NACK";
}

// The 7-bit address of i2c-tools and most datasheets: "0x20".
std::string sevenBitText(int32_t address)
{
    // Shifting right by one drops the read/write bit: 0x40 gives 0x20.
    return addressText(address >> 1);
}

} // namespace

void CycleOutput::show(const Cycle& cycle, CycleRole role)
{
    showRecord([&](std::ostream&, bool json) {
        if (json) {
            showJson(cycle);
        } else {
            showPlain(cycle, role);
        }
    });
}

void CycleOutput::showRecord(const std::function<void(std::ostream& out, bool json)>& write)
{
    if (failure_) return;
    // errno is cleared so that an older value is not taken as this write's cause; a failure that
    // leaves errno at zero still sets failure_, to the empty text.
    errno = 0;
    write(out_, json_);
    // A script reading a running poll sees each cycle as it ends.
    out_.flush();
    if (!out_) failure_ = errno ? std::strerror(errno) : "";
}

void CycleOutput::showPlain(const Cycle& cycle, CycleRole role)
{
    // Plain output prints only result writes, successful result reads and answered probes; release
    // cycles, failed reads and unanswered probes show only their trace under --trace.
    if (cycle.kind == Cycle::Kind::Write && role == CycleRole::Result) {
        out_ << addressText(cycle.address) << " write " << cycle.value << " (" << addressText(cycle.value)
             << "): address " << ackText(cycle.addressCount) << ", data " << ackText(*cycle.dataCount) << "\n";
    } else if (cycle.kind == Cycle::Kind::Read && role == CycleRole::Result && !cycle.readFailed()) {
        out_ << i2cbus::readDisplayText(cycle.bits, cycle.value) << "\n";
    } else if (role == CycleRole::Probe && cycle.acknowledged()) {
        // The dereferences rely on the address being an expander address, which scan's candidates
        // and every parsed address are.
        out_ << addressText(cycle.address) << " (7-bit " << sevenBitText(cycle.address) << ")  "
             << i2cbus::expanderTypeOf(cycle.address)->name << "  offset " << *i2cbus::expanderOffset(cycle.address)
             << "\n";
    }
    if (trace_) out_ << cycle.trace << "\n";
}

void CycleOutput::showJson(const Cycle& cycle)
{
    const bool write = cycle.kind == Cycle::Kind::Write;
    // Every cycle gets a JSON record whatever its role, including release writes and unanswered
    // probes.
    out_ << "{\"operation\":" << (write ? "\"write\"" : "\"read\"") << ",\"address\":" << cycle.address
         << ",\"address_7bit\":" << (cycle.address >> 1)
         << ",\"type\":" << jsonString(std::string(i2cbus::expanderTypeOf(cycle.address)->name))
         << ",\"offset\":" << *i2cbus::expanderOffset(cycle.address) << ",\"value\":";
    if (cycle.readFailed()) {
        out_ << "null";
    } else {
        out_ << cycle.value;
    }
    if (!write) out_ << ",\"bits\":" << jsonString(cycle.bits);
    out_ << ",\"address_ack_count\":" << cycle.addressCount;
    // Only writes carry a data count, so only they get data_ack_count.
    if (write) out_ << ",\"data_ack_count\":" << *cycle.dataCount;
    if (cycle.readFailed()) out_ << ",\"error\":" << jsonString(kReadFailure);
    out_ << ",\"acknowledged\":" << (cycle.acknowledged() ? "true" : "false")
         << ",\"trace\":" << jsonString(cycle.trace) << "}\n";
}

} // namespace i2cbus
