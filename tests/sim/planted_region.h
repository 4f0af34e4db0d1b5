// A shared-memory object made before any driver, in a shape no driver makes:
// for the tests that the driver and the bench refuse it.
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "shared/shared_layout.h"

inline constexpr auto kRegionSize = static_cast<off_t>(sizeof(i2csim::shared::Region));

struct Planted {
    const char* name;
    mode_t mode;
    bool otherUser; // given to "nobody"; only root can
    off_t size;
    const char* reason; // a part of the refusal
};

inline void PrintTo(const Planted& planted, std::ostream* out)
{
    *out << planted.name;
}

inline const Planted kPlantedRegions[] = {
    {"OpenToTheGroup", 0660, false, kRegionSize, "open to other users (mode 0660"},
    {"OpenToEveryone", 0666, false, kRegionSize, "open to other users (mode 0666"},
    {"ReadableByOthers", 0604, false, kRegionSize, "open to other users (mode 0604"},
    {"AnotherUsers", 0600, true, kRegionSize, "belongs to user "},
    {"TooSmall", 0600, false, 100, "100 bytes, not the region's"},
    {"Empty", 0600, false, 0, "0 bytes, not the region's"},
    {"TooLarge", 0600, false, kRegionSize + 4096, " bytes, not the region's"},
};

// Stable test names: the case's own.
struct PlantedName {
    std::string operator()(const auto& info) const { return info.param.name; }
};

// Every byte 0xA5, so that a write into it shows. Empty when made, else why not.
inline std::string plantRegion(const std::string& name, const Planted& planted)
{
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return std::strerror(errno);
    const std::string pattern(static_cast<std::size_t>(planted.size), '\xA5');
    const passwd* nobody = getpwnam("nobody");
    const bool made = ftruncate(fd, planted.size) == 0
        && pwrite(fd, pattern.data(), pattern.size(), 0) == static_cast<ssize_t>(pattern.size())
        && fchmod(fd, planted.mode) == 0
        && (!planted.otherUser || fchown(fd, nobody ? nobody->pw_uid : 65534, nobody ? nobody->pw_gid : 65534) == 0);
    const std::string problem = made ? "" : std::strerror(errno);
    close(fd);
    return problem;
}

// Whether it still holds nothing but the pattern.
inline bool plantedUntouched(const std::string& name, const Planted& planted)
{
    std::string bytes(static_cast<std::size_t>(planted.size) + 1, '\0');
    const int fd = shm_open(name.c_str(), O_RDONLY, 0);
    const ssize_t got = fd < 0 ? -1 : pread(fd, bytes.data(), bytes.size(), 0);
    if (fd >= 0) close(fd);
    return got == planted.size && bytes.find_first_not_of('\xA5') == static_cast<std::size_t>(planted.size);
}
