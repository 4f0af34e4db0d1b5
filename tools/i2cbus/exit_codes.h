// What i2cbus tells a script through its exit status.
#pragma once

enum class ExitCode {
    Acknowledged = 0, // every byte acknowledged; scan: at least one device answered
    NotAcknowledged = 1, // a byte went unacknowledged; scan: no device answered
    BadCommandLine = 2, // nothing was sent
    NoLineDriver = 3, // nothing was sent
};
