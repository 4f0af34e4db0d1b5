#include "driver/event_log.h"

#include <cerrno>
#include <cstring>

#include "sim_variables.h"

void EventLog::open(const char* path)
{
    close();
    if (!path || !*path) return;
    file_ = std::fopen(path, "a");
    if (!file_) {
        std::fprintf(stderr, "i2csim: cannot open %s=\"%s\": %s; no event log\n", i2csim::kLogVariable, path,
            std::strerror(errno));
    }
}

void EventLog::close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void EventLog::writeLine(const char* text)
{
    if (!file_) return;
    std::fputs(text, file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void EventLog::onBusEvent(const i2csim::BusEvent& event)
{
    writeLine(i2csim::formatEvent(event).data());
}
