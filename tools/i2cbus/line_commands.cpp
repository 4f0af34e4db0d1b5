/*
 * Runs the commands that test the lines rather than a device. The line check times its calls
 * against a steady clock started just before it, prints the report through the output's record
 * path, and turns the report's reason into the exit status. Recovery clocks SCL (RTS) nine times
 * with SDA (DTR) released, makes a STOP, and reports whether DSR then reads SDA high. The idle
 * test is a single DSR reading.
 */
#include "line_commands.h"

#include "adapter_summary.h"
#include "line_report.h"

#include "line_check.h"

#include "settle_time.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

namespace i2cbus {

const char* const kIdleLowProblem = "the data line reads low with the bus idle: run `i2cbus lines`";

namespace {

constexpr int kRecoveryPulses = 9;

} // namespace

ExitCode runLineCheck(const Invocation& invocation, const LineOperations& lines, CycleOutput& output)
{
    LineReport report;
    report.adapter = adapterSummary(invocation.portMode);
    // The serial driver reports a refused value itself.
    report.settleMs = serialdriver::settleSetting(std::getenv(serialdriver::kSettleVariable)).milliseconds;
    const auto start = std::chrono::steady_clock::now();
    // The clock gives milliseconds since start as a double, so every timing the check takes is
    // relative to this moment.
    report.result = i2cbus::checkLines(lines, [start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    });
    // Printed before the verdict is acted on, so the report reaches the output even when the lines
    // fail.
    output.showRecord([&](std::ostream& out, bool json) { showLineReport(out, report, json); });
    const std::string reason = cannotCarryReason(report);
    // Acknowledged is status 0; here it means the lines can carry the bus.
    if (reason.empty()) return ExitCode::Acknowledged;
    std::cerr << "i2cbus: the lines cannot carry the bus: " << reason << "\n";
    return ExitCode::LinesCannotCarry;
}

// From idle: SDA released, SCL pulsed; then SDA low and released while SCL is high.
ExitCode recoverBus(const LineOperations& lines, CycleOutput& output)
{
    // Read before any pulse, so the report can say whether a device held SDA low before recovery.
    const bool lowBefore = lines.DSR() == 0;
    lines.DTR(1);
    // Each pulse is SCL low, pause, high, pause; a device that was sending can shift out its
    // remaining bits and release SDA.
    for (int pulse = 0; pulse < kRecoveryPulses; ++pulse) {
        lines.RTS(0);
        lines.pause();
        lines.RTS(1);
        lines.pause();
    }
    // SCL goes low before SDA falls, so the fall is no START or STOP; SCL then rises, and SDA
    // rising while SCL is high is the STOP.
    lines.RTS(0);
    lines.DTR(0);
    lines.pause();
    lines.RTS(1);
    lines.pause();
    lines.DTR(1);
    lines.pause();
    // Read after the last pause, so DSR has had time to follow the released line.
    const bool released = lines.DSR() != 0;
    output.showRecord([&](std::ostream& out, bool json) {
        if (json) {
            out << "{\"operation\":\"recover\",\"low_before\":" << (lowBefore ? "true" : "false")
                << ",\"released\":" << (released ? "true" : "false") << "}\n";
        } else {
            out << "nine clock pulses and a STOP sent; the data line " << (lowBefore ? "read low before and " : "")
                << (released ? "is released" : "still reads low") << "\n";
        }
    });
    if (released) return ExitCode::Acknowledged;
    std::cerr << "i2cbus: the data line still reads low: a device or a short holds it, or DSR does not follow it; "
                 "run `i2cbus lines`\n";
    return ExitCode::LinesCannotCarry;
}

bool dataLineReadsLowWhenIdle(const LineOperations& lines)
{
    return lines.DSR() == 0;
}

} // namespace i2cbus
