#include "driver/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

void OutputFile::open(const char* path, Mode mode)
{
    close();
    if (!path || !*path) return;
    path_ = path;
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

void OutputFile::close()
{
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail("cannot finish", errno);
}

void OutputFile::write(std::string_view text)
{
    while (fd_ >= 0 && !text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return fail("cannot write", written < 0 ? errno : EIO);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void OutputFile::refuse(const std::string& problem)
{
    std::fprintf(
        stderr, "i2csim: cannot open %s=\"%s\": %s; no %s\n", variable_, path_.c_str(), problem.c_str(), purpose_);
}

void OutputFile::fail(const char* action, int error)
{
    std::fprintf(stderr, "i2csim: %s %s=\"%s\": %s; the %s stops here\n", action, variable_, path_.c_str(),
        std::strerror(error), purpose_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

} // namespace i2csim
