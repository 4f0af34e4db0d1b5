#include "standard_descriptors.h"

#include <fcntl.h>
#include <io.h>

#include <cstdlib>

namespace i2cbus {

void openClosedStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        // -1: not open; -2: open on no handle (started without a console).
        const intptr_t handle = _get_osfhandle(fd);
        if (handle != -1 && handle != -2) continue;
        // Read-only for 1 and 2 too: a write then fails as it would have on the
        // closed descriptor, so a tool can still tell that its output went nowhere.
        const int opened = _open("NUL", _O_RDONLY | _O_NOINHERIT);
        // Nothing can be said without a descriptor to say it on.
        if (opened < 0) _exit(127);
        if (opened != fd) {
            if (_dup2(opened, fd) != 0) _exit(127);
            _close(opened);
        }
    }
}

} // namespace i2cbus
