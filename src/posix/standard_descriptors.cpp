#include "standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace i2cbus {

void openClosedStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is this one: the lower ones are open by now.
        // Read-only for 1 and 2 too: a write then fails as it would have on the
        // closed descriptor, so a tool can still tell that its output went nowhere.
        const int opened = open("/dev/null", O_RDONLY);
        // Nothing can be said without a descriptor to say it on.
        if (opened < 0) _exit(127);
    }
}

} // namespace i2cbus
