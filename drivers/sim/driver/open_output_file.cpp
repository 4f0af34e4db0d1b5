// Opening an output file on a POSIX system.
#include "driver/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace i2csim {

namespace {

std::string notRegular(mode_t mode)
{
    const char* kind = S_ISLNK(mode) ? "a symbolic link"
        : S_ISFIFO(mode)             ? "a FIFO"
        : S_ISDIR(mode)              ? "a folder"
        : S_ISCHR(mode)              ? "a character device"
        : S_ISBLK(mode)              ? "a block device"
        : S_ISSOCK(mode)             ? "a socket"
                                     : "something else";
    return std::string(kind) + ", not a regular file";
}

} // namespace

void OutputFile::openRegular(Mode mode)
{
    const char* path = path_.c_str();
    const int flags
        = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : 0);
    fd_ = ::open(path, flags, 0666);
    struct stat status {};
    if (fd_ < 0) {
        // A final link (ELOOP) and a FIFO with no reader (ENXIO) end up here.
        const int error = errno;
        if (lstat(path, &status) == 0 && !S_ISREG(status.st_mode)) return refuse(notRegular(status.st_mode));
        return refuse(std::strerror(error));
    }
    if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return refuse(notRegular(status.st_mode));
    }
    if (fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0) return fail("cannot set up", errno);
    // Emptied only now that it is known to be a regular file.
    if (mode == Mode::Replace && ftruncate(fd_, 0) != 0) return fail("cannot empty", errno);
}

} // namespace i2csim
