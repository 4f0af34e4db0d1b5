// What i2cbus tells a script through its exit status. A second stop signal
// ends it at once, killed by that signal: 128 + N to a shell.
#pragma once

namespace i2cbus {

enum class ExitCode {
    Acknowledged = 0, // every byte acknowledged; scan: at least one device answered
    NotAcknowledged = 1, // a byte went unacknowledged; scan: no device answered
    BadCommandLine = 2, // nothing was sent
    NoPort = 3, // no usable line driver, or OPENCOM failed; nothing was sent
    BadReading = 4, // DSR answered other than 0 or 1 in a read, so no byte was read
    OutputFailed = 5, // standard output could not be written; the command ended there
    LinesCannotCarry = 6, // lines: DSR does not follow SDA at once; others: the data line reads low when idle
};

} // namespace i2cbus
