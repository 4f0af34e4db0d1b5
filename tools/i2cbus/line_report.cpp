/*
 * Formats the result of `i2cbus lines` as plain text or as one JSON object. Both forms take the
 * verdict, call timings and adapter fields from the same LineReport, and both call
 * cannotCarryReason for the closing judgement, so the plain last line and the JSON carries_bus and
 * reason agree. Every measured figure goes through one helper with three decimals, and
 * firstRightText turns the fraction of right first readings back into a count. Empty adapter
 * fields become null in JSON and are described in words in the plain form.
 */
#include "line_report.h"

#include "json_text.h"

#include "settle_time.h"

#include <cstdio>

namespace i2cbus {

namespace {

std::string number(double value)
{
    char text[32];
    // Three decimals in both forms: 1.23456 prints as "1.235".
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string settleAssignment(int milliseconds)
{
    return std::string(serialdriver::kSettleVariable) + "=" + std::to_string(milliseconds);
}

std::string firstRightText(const LineCheckResult& result)
{
    // firstRight is a fraction of dataChanges; adding 0.5 before the cast rounds to the nearest
    // count, so 0.75 of 20 gives 15.5, cut to 15, "15 of 20".
    const auto right = static_cast<int>(result.firstRight * result.dataChanges + 0.5);
    return std::to_string(right) + " of " + std::to_string(result.dataChanges);
}

std::string adapterLine(const AdapterSummary& adapter)
{
    // Windows has no sysfs to ask, and a port Linux cannot map names none.
    if (adapter.device.empty()) return "not known to this system";
    std::string line = adapter.device;
    // Without a kernel driver the USB id and DSR freshness are left out too.
    if (adapter.kernelDriver.empty()) return line + ": its kernel driver is not found in sysfs";
    line += ": kernel driver " + adapter.kernelDriver;
    if (!adapter.usbId.empty()) line += ", USB " + adapter.usbId;
    // Three states: no value adds nothing, true and false each add their own phrase.
    if (adapter.dsrFresh) line += *adapter.dsrFresh ? ", reads DSR fresh" : ", gives DSR from a cached status";
    return line;
}

void showCallTimes(std::ostream& out, const char* name, const CallTimes& times)
{
    out << name << ": median " << number(times.median) << " ms, 95% " << number(times.p95) << " ms, max "
        << number(times.max) << " ms\n";
}

void showPlain(std::ostream& out, const LineReport& report)
{
    const LineCheckResult& result = report.result;
    out << "adapter: " << adapterLine(report.adapter) << "\n";
    showCallTimes(out, "DTR change", result.dtrChange);
    showCallTimes(out, "RTS change", result.rtsChange);
    showCallTimes(out, "DSR reading", result.dsrReading);
    out << "DSR after a DTR change: first reading right in " << firstRightText(result) << ", lag median "
        << number(result.lagMedian) << " ms, max " << number(result.lagMax) << " ms\n";
    out << "cycle at the window's pace: write " << number(result.writeCycleMs) << " ms, read "
        << number(result.readCycleMs) << " ms\n";
    out << "verdict: " << verdictName(result.verdict) << ": " << verdictCauses(result.verdict) << "\n";
    // A settle time of 0 counts as unset and is not printed.
    if (report.settleMs != 0) out << "settle time: " << settleAssignment(report.settleMs) << " is set\n";
    // Shown only when the check found a settle time that waits out the lag.
    if (result.recommendedSettleMs)
        out << "settle time: " << settleAssignment(*result.recommendedSettleMs)
            << " lets the serial driver wait out the lag\n";
    const std::string reason = cannotCarryReason(report);
    out << (reason.empty() ? "the lines can carry the bus" : "the lines cannot carry the bus: " + reason) << "\n";
}

void showCallTimesJson(std::ostream& out, const char* name, const CallTimes& times)
{
    out << ",\"" << name << "\":{\"median\":" << number(times.median) << ",\"p95\":" << number(times.p95)
        << ",\"max\":" << number(times.max) << "}";
}

std::string jsonOrNull(const std::string& text)
{
    // An empty field becomes JSON null rather than an empty string.
    return text.empty() ? "null" : jsonString(text);
}

void showJson(std::ostream& out, const LineReport& report)
{
    const LineCheckResult& result = report.result;
    const std::string reason = cannotCarryReason(report);
    out << "{\"operation\":\"lines\",\"verdict\":" << jsonString(std::string(verdictName(result.verdict)))
        << ",\"carries_bus\":" << (reason.empty() ? "true" : "false")
        << ",\"first_right\":" << number(result.firstRight) << ",\"lag_ms\":" << number(result.lagMedian)
        << ",\"lag_max_ms\":" << number(result.lagMax) << ",\"data_changes\":" << result.dataChanges;
    showCallTimesJson(out, "dtr_ms", result.dtrChange);
    showCallTimesJson(out, "rts_ms", result.rtsChange);
    showCallTimesJson(out, "dsr_ms", result.dsrReading);
    // settle_ms is 0 when unset, while recommended_settle_ms is null when the check gives none.
    out << ",\"write_cycle_ms\":" << number(result.writeCycleMs) << ",\"read_cycle_ms\":" << number(result.readCycleMs)
        << ",\"settle_ms\":" << report.settleMs << ",\"recommended_settle_ms\":"
        << (result.recommendedSettleMs ? std::to_string(*result.recommendedSettleMs) : "null")
        << ",\"device\":" << jsonOrNull(report.adapter.device)
        << ",\"kernel_driver\":" << jsonOrNull(report.adapter.kernelDriver)
        << ",\"usb_id\":" << jsonOrNull(report.adapter.usbId)
        << ",\"dsr_fresh\":" << (report.adapter.dsrFresh ? (*report.adapter.dsrFresh ? "true" : "false") : "null")
        << ",\"causes\":" << jsonString(std::string(verdictCauses(result.verdict)))
        << ",\"reason\":" << jsonOrNull(reason) << "}\n";
}

} // namespace

std::string cannotCarryReason(const LineReport& report)
{
    const LineCheckResult& result = report.result;
    // carriesBus alone decides; the verdict and lag are consulted only to explain a failure.
    if (carriesBus(result)) return "";
    // Any verdict other than Follows is named; the first-reading figures matter only once DSR
    // follows.
    if (result.verdict != LineVerdict::Follows)
        return "DSR " + std::string(verdictName(result.verdict)) + "; see the verdict's causes";
    std::string reason = "the first DSR reading after a data change was right in only " + firstRightText(result);
    // A settle time in force is named, so the user sees the lag stayed even with it.
    if (report.settleMs != 0) reason += " with " + settleAssignment(report.settleMs);
    // With a recommended settle time the reason ends with that assignment to try, otherwise with
    // the note that the lag is too long to wait out.
    if (result.recommendedSettleMs) return reason + "; try " + settleAssignment(*result.recommendedSettleMs);
    return reason + "; the lag is too long to wait out";
}

void showLineReport(std::ostream& out, const LineReport& report, bool json)
{
    // The JSON form is one object on one line, ended by a newline like the plain form's last line.
    if (json) {
        showJson(out, report);
    } else {
        showPlain(out, report);
    }
}

} // namespace i2cbus
