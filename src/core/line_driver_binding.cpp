/*
 * Binds a line driver's exports by name and wraps them: bind lists the names not found, openPort
 * sets the port's mode through OPENCOM then idles the bus, and lines hands the engine references
 * to the entries.
 */
#include "line_driver_binding.h"

#include "port_modes.h"

namespace i2cbus {

std::string LineDriverBinding::bind(const std::function<EntryAddress(const char* name)>& lookUp)
{
    std::string missing;
    const auto bindEntry = [&](auto& entry, const char* name) {
        entry.bind(lookUp(name));
        if (!entry.bound()) missing += std::string(missing.empty() ? "" : ", ") + name;
    };
    bindEntry(DTR, "DTR");
    bindEntry(RTS, "RTS");
    bindEntry(DSR, "DSR");
    bindEntry(OPENCOM, "OPENCOM");
    return missing;
}

void LineDriverBinding::unbind()
{
    OPENCOM.unbind();
    DTR.unbind();
    RTS.unbind();
    DSR.unbind();
}

void LineDriverBinding::openPort(int port) const
{
    OPENCOM(portModeText(port));
    releaseLines();
}

void LineDriverBinding::releaseLines() const
{
    DTR(1);
    RTS(1);
}

LineOperations LineDriverBinding::lines(SleepFunction sleep) const
{
    // References, not copies: after unbind, calls through the table yield the unbound results.
    return {std::cref(DTR), std::cref(RTS), std::cref(DSR), [sleep] { sleep(kPauseMilliseconds); }};
}

} // namespace i2cbus
