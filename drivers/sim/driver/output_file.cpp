/*
 * Opens, writes and closes the output file through a POSIX descriptor. fd_ below zero means
 * closed, and any failure closes it, so later writes do nothing.
 */
#include "driver/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace i2csim {

void OutputFile::open(const char* path, Mode mode)
{
    close();
    if (!path || !*path) return;
    path_ = path;
    openRegular(mode);
}

void OutputFile::close()
{
    if (fd_ < 0) return;
    const int fd = fd_;
    // Marked closed before ::close, so a failure reported through fail does not close the
    // descriptor a second time.
    fd_ = -1;
    if (::close(fd) != 0) fail("cannot finish", errno);
}

void OutputFile::write(std::string_view text)
{
    while (fd_ >= 0 && !text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // A zero-byte write counts as a failure and is reported as EIO, since errno says nothing
        // then. A short write loops on the rest of the text.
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
