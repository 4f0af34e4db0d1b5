/*
 * Opens one Windows COM port from mode text such as "com1:9600,N,8,1", then drives DTR and RTS as
 * plain outputs and reads DSR. open has to succeed before setLine or dsr touch the port. A
 * successful line change is told to the settle time, and dsr lets it wait before reading the
 * status. Every failure goes through fail, which closes the handle and writes one stderr line with
 * the device, the system's error text and a hint; from then on setLine returns false and dsr
 * returns 1.
 */
#include "serial_port.h"

#include "system_error_text.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

namespace serialdriver {

namespace {

// "comN" in any case, N from 1 to 255.
std::optional<unsigned> comNumber(std::string_view name)
{
    constexpr std::string_view prefix = "com";
    // "com" alone, or anything shorter, has no number to read.
    if (name.size() <= prefix.size()) return std::nullopt;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // The prefix is compared case-insensitively, so "COM3" and "Com3" both pass.
        if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i]) return std::nullopt;
    }
    unsigned number = 0;
    const auto digits = name.substr(prefix.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Every remaining character must be a digit: "com12" gives 12, while "com0", "com256", "com+1"
    // and "com1 " are refused.
    if (error != std::errc{} || end != digits.data() + digits.size() || number < 1 || number > 255) return std::nullopt;
    return number;
}

// Only errors a user can act on get a hint; any other error adds nothing to the message.
std::string_view hintFor(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return " (does the port exist? The Device Manager lists the COM ports)";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return " (is another program using the port?)";
    default:
        return "";
    }
}

// Always returns false, so open can return its result directly.
bool refuseModeText(std::string_view modeText)
{
    std::string line = "port.dll: invalid mode text \"";
    line.append(modeText).append("\" (expected e.g. com1:9600,N,8,1)\n");
    std::fputs(line.c_str(), stderr);
    return false;
}

} // namespace

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::open(std::string_view modeText)
{
    // Closing first means a failed open never leaves an earlier port open.
    close();
    // The port name, then the settings as Windows' mode command takes them.
    const auto colon = modeText.rfind(':');
    // The last colon splits the text: "com3:9600,N,8,1" gives "com3" and "9600,N,8,1"; a second
    // colon stays in the name, and comNumber then refuses it.
    if (colon == std::string_view::npos) return refuseModeText(modeText);
    const auto number = comNumber(modeText.substr(0, colon));
    const std::string settings(modeText.substr(colon + 1));
    DCB wanted{};
    wanted.DCBlength = sizeof wanted;
    // BuildCommDCBA fills a blank DCB; only its baud rate, byte size, parity and stop bits are
    // copied into the port's state below.
    if (!number || settings.empty() || !BuildCommDCBA(settings.c_str(), &wanted)) return refuseModeText(modeText);

    // The device namespace reaches COM10 and above too.
    device_ = "\\\\.\\COM" + std::to_string(*number);
    // Share mode 0 asks for exclusive access; device_ is already set, so a failure message names
    // the device.
    handle_ = CreateFileA(device_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) return fail("cannot open", GetLastError());
    DCB current{};
    current.DCBlength = sizeof current;
    // The port's current state is the base, so fields not set here keep the driver's values.
    if (!GetCommState(handle_, &current)) return fail("cannot read its line mode", GetLastError());
    current.BaudRate = wanted.BaudRate;
    current.ByteSize = wanted.ByteSize;
    current.Parity = wanted.Parity;
    current.StopBits = wanted.StopBits;
    current.fBinary = TRUE;
    // Parity is checked only when the mode text asks for parity.
    current.fParity = wanted.Parity != NOPARITY;
    // DTR and RTS are ours and asserted from now on, which leaves the bus
    // idle; no flow control, and DSR does not gate receiving.
    current.fDtrControl = DTR_CONTROL_ENABLE;
    current.fRtsControl = RTS_CONTROL_ENABLE;
    current.fOutxCtsFlow = FALSE;
    current.fOutxDsrFlow = FALSE;
    current.fDsrSensitivity = FALSE;
    current.fOutX = FALSE;
    current.fInX = FALSE;
    if (!SetCommState(handle_, &current)) return fail("cannot set its line mode", GetLastError());
    // The environment is read again at each open, and a refused value is reported then.
    settle_ = settleTimeFromEnvironment("port.dll");
    return true;
}

// One call that touches only this line.
bool SerialPort::setLine(ModemLine line, bool high)
{
    // A closed port makes no call and reports failure without a message.
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    const DWORD function = line == ModemLine::Dtr ? (high ? SETDTR : CLRDTR) : (high ? SETRTS : CLRRTS);
    if (!EscapeCommFunction(handle_, function)) {
        const DWORD error = GetLastError();
        return fail(std::string(high ? "cannot set " : "cannot clear ").append(lineName(line)), error);
    }
    // Only a change that succeeded marks the settle time.
    settle_.lineChanged();
    return true;
}

int SerialPort::dsr()
{
    if (handle_ == INVALID_HANDLE_VALUE) return 1;
    // The wait comes before the status read, so a DSR change that lags a line change has time to
    // show.
    settle_.beforeReading();
    DWORD status = 0;
    if (!GetCommModemStatus(handle_, &status)) {
        fail("cannot read DSR", GetLastError());
        return 1;
    }
    return (status & MS_DSR_ON) ? 1 : 0;
}

void SerialPort::close()
{
    // Safe to call twice, which fail and the destructor rely on.
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

bool SerialPort::fail(std::string_view action, DWORD error)
{
    // device_ is kept after closing, so the message still names the port.
    close();
    std::string line = "port.dll: ";
    line.append(device_).append(": ").append(action).append(": ").append(i2cbus::systemErrorText(error));
    line.append(hintFor(error)).append("\n");
    std::fputs(line.c_str(), stderr);
    return false;
}

} // namespace serialdriver
