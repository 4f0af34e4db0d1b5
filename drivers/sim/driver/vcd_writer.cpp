/*
 * Writes SCL and SDA as a value change dump. open puts the header and the starting levels into a
 * buffer. record appends a timestamp and each changed wire for every line change. flush hands the
 * whole buffer to the output file.
 */
#include "driver/vcd_writer.h"

#include <charconv>

namespace i2csim {

namespace {

constexpr std::size_t kFlushSize = 64 * 1024;
constexpr std::int64_t kFlushIntervalNs = 1'000'000'000;
constexpr char kSclWire = '!';
constexpr char kSdaWire = '"';

} // namespace

void VcdWriter::open(const char* path, const LineChange& now)
{
    close();
    file_.open(path, OutputFile::Mode::Replace);
    if (!file_.isOpen()) return;
    // Times in the dump count from this origin. lastFlush_ starts here, so the first timed flush
    // comes about a second later.
    origin_ = lastFlush_ = now.timeNs;
    scl_ = now.scl;
    sda_ = now.sda;
    buffer_.reserve(kFlushSize + 256);
    buffer_ = "$comment simulated expander bus; time 0 is CLOCK_MONOTONIC " + std::to_string(origin_)
        + " ns $end\n"
          "$timescale 1ns $end\n"
          "$scope module i2c $end\n"
          "$var wire 1 ! scl $end\n"
          "$var wire 1 \" sda $end\n"
          "$upscope $end\n"
          "$enddefinitions $end\n"
          "#0\n"
          "$dumpvars\n";
    appendLevel(scl_, kSclWire);
    appendLevel(sda_, kSdaWire);
    buffer_ += "$end\n";
}

void VcdWriter::close()
{
    if (!file_.isOpen()) return;
    flush();
    file_.close();
}

void VcdWriter::record(const LineChange& change)
{
    if (!file_.isOpen()) return;
    // A timestamp is written even when neither level changed. For example, a change 1500 ns after
    // the origin with the same levels adds "#1500" alone.
    append(change.timeNs - origin_);
    if (change.scl != scl_) appendLevel(change.scl, kSclWire);
    if (change.sda != sda_) appendLevel(change.sda, kSdaWire);
    scl_ = change.scl;
    sda_ = change.sda;
    // Flushes once 64 KiB have collected or a second has passed since the last flush, checked only
    // when a change arrives.
    if (buffer_.size() >= kFlushSize || change.timeNs - lastFlush_ >= kFlushIntervalNs) {
        lastFlush_ = change.timeNs;
        flush();
    }
}

void VcdWriter::append(std::int64_t time)
{
    char text[24];
    text[0] = '#';
    const auto end = std::to_chars(text + 1, text + sizeof(text) - 1, time).ptr;
    *end = '\n';
    buffer_.append(text, end + 1);
}

void VcdWriter::appendLevel(bool level, char wire)
{
    const char text[] = {level ? '1' : '0', wire, '\n'};
    buffer_.append(text, sizeof(text));
}

void VcdWriter::flush()
{
    file_.write(buffer_);
    buffer_.clear();
}

} // namespace i2csim
