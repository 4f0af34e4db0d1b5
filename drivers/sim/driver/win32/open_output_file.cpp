// Opening an output file on Windows: with CreateFile, so that a link is not
// followed and a pipe or a device is refused, then as a C runtime descriptor,
// which the rest of OutputFile writes as on Linux.
#include "driver/output_file.h"

#include "system_error_text.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstring>

namespace i2csim {

namespace {

std::string notRegular(DWORD attributes, DWORD type)
{
    const char* kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? "a symbolic link or junction"
        : (attributes & FILE_ATTRIBUTE_DIRECTORY)                  ? "a folder"
        : type == FILE_TYPE_PIPE                                   ? "a pipe"
        : type == FILE_TYPE_CHAR                                   ? "a character device"
                                                                   : "something else";
    return std::string(kind) + ", not a regular file";
}

} // namespace

void OutputFile::openRegular(Mode mode)
{
    const char* path = path_.c_str();
    // Appending in one write per call, as O_APPEND does.
    const DWORD access = mode == Mode::Append ? FILE_APPEND_DATA : GENERIC_WRITE;
    HANDLE file = CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesA(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return refuse(notRegular(attributes, FILE_TYPE_UNKNOWN));
        return refuse(i2cbus::systemErrorText(error));
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const DWORD type = GetFileType(file);
    if (type != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information)
        || (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        CloseHandle(file);
        return refuse(notRegular(information.dwFileAttributes, type));
    }
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY | (mode == Mode::Append ? _O_APPEND : 0));
    if (fd_ < 0) {
        CloseHandle(file);
        return refuse(std::strerror(errno));
    }
    // Emptied only now that it is known to be a regular file.
    if (mode == Mode::Replace && _chsize_s(fd_, 0) != 0) return fail("cannot empty", errno);
}

} // namespace i2csim
