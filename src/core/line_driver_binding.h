// The four exports of a line driver, bound by name, and what every user of
// them does the same way: opening the port and the engine's table of lines.
#pragma once

#include "line_entry.h"
#include "line_operations.h"

#include <functional>
#include <string>

namespace i2cbus {

class LineDriverBinding {
public:
    LineEntry<OpenComFn> OPENCOM;
    LineEntry<SetLineFn> DTR;
    LineEntry<SetLineFn> RTS;
    LineEntry<GetLineFn> DSR{1}; // unbound, the data line reads released

    // Looks the exports up in the order DTR, RTS, DSR, OPENCOM; a name not
    // found leaves its entry unbound. Yields the names not found, comma-separated.
    std::string bind(const std::function<EntryAddress(const char* name)>& lookUp);
    void unbind();

    // OPENCOM with the port's mode text, then the bus made idle; OPENCOM's
    // result is not looked at.
    void openPort(int port) const;
    // The data and the clock line high: the bus is idle.
    void releaseLines() const;

    // Calls the entries themselves, so it finds them bound, unbound or
    // released as they are at each call; valid while this binding lives.
    LineOperations lines(SleepFunction sleep) const;
};

} // namespace i2cbus
