#include "driver/event_log.h"

#include <string>

namespace i2csim {

void EventLog::writeLine(const char* text)
{
    if (!file_.isOpen()) return;
    // One write per line, so that a reader never sees half of one.
    file_.write(std::string(text) + '\n');
}

void EventLog::onBusEvent(const i2csim::BusEvent& event)
{
    writeLine(i2csim::formatEvent(event).data());
}

} // namespace i2csim
