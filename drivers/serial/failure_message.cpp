/*
 * Builds the driver's one-line error report from the device, the failed action and the system's
 * text for the error number. For the error numbers with a usual cause, it adds a hint.
 */
#include "failure_message.h"

#include <cerrno>
#include <cstring>

namespace serialdriver {

namespace {

std::string_view hintFor(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return " (is the user in the dialout group?)";
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return " (does the device exist? I2CBUS_COM1 or I2CBUS_COM2 can name another)";
    case EBUSY:
        return " (is another program using the port?)";
    default:
        // Other errors get no hint, only the system's reason.
        return "";
    }
}

} // namespace

std::string failureMessage(std::string_view device, std::string_view action, int error)
{
    std::string line = "port.dll: ";
    line.append(device).append(": ").append(action).append(": ").append(std::strerror(error));
    line.append(hintFor(error)).append("\n");
    return line;
}

} // namespace serialdriver
