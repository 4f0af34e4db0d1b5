#include "shared/shared_region.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sim_variables.h"

namespace i2csim::shared {

namespace {

constexpr auto kRegionSize = static_cast<off_t>(sizeof(Region));

// One byte locked for each role. The owning driver's lock goes with its open
// file description, which a reader can ask about without taking it. The
// serving bench's goes with its process, so that another bench learns which.
enum LockedByte : off_t { kOwnerByte = 0, kBenchByte = 1 };

struct flock lockOf(LockedByte byte)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return lock;
}

bool layoutMatches(const Region& region)
{
    return region.magic.load(std::memory_order_acquire) == kMagic
        && region.version.load(std::memory_order_relaxed) == kLayoutVersion
        && region.size.load(std::memory_order_relaxed) == sizeof(Region);
}

// A region of another layout, or a fresh one, is cleared whole; a valid one
// keeps its ring numbering, so that a reader never takes an earlier entry
// for a new one.
void prepare(Region& region)
{
    if (layoutMatches(region)) return;
    region.magic.store(0, std::memory_order_relaxed);
    std::memset(static_cast<void*>(&region.bus), 0, sizeof(Region) - offsetof(Region, bus));
    region.version.store(kLayoutVersion, std::memory_order_relaxed);
    region.size.store(sizeof(Region), std::memory_order_relaxed);
    region.magic.store(kMagic, std::memory_order_release);
}

// Empty when the object is fit to map: this user's, closed to everyone
// else, and as large as the region (or empty, if `emptyAwaited`).
std::string unfitness(const struct stat& status, bool emptyAwaited)
{
    char reason[96];
    if (status.st_uid != geteuid()) {
        std::snprintf(reason, sizeof reason, "belongs to user %u, not to this one (%u)",
            static_cast<unsigned>(status.st_uid), static_cast<unsigned>(geteuid()));
    } else if (status.st_mode & (S_IRWXG | S_IRWXO)) {
        std::snprintf(reason, sizeof reason, "open to other users (mode %04o, wanted 0600)",
            static_cast<unsigned>(status.st_mode & 07777));
    } else if (status.st_size != kRegionSize && !(emptyAwaited && status.st_size == 0)) {
        std::snprintf(reason, sizeof reason, "%lld bytes, not the region's %lld",
            static_cast<long long>(status.st_size), static_cast<long long>(kRegionSize));
    } else {
        return {};
    }
    return reason;
}

// Why the name did not open. An object or a link that another user put
// there keeps this one out for good: say whose it is and the way round it.
std::string openProblem(const std::string& name, int error)
{
    std::string problem = std::strerror(error);
    struct stat status {};
    // Where glibc keeps the POSIX shared-memory objects.
    const std::string path = "/dev/shm" + name;
    if ((error != EACCES && error != ELOOP) || lstat(path.c_str(), &status) != 0) return problem;
    const passwd* user = getpwuid(status.st_uid);
    return problem + ": " + path + " is " + (S_ISLNK(status.st_mode) ? "a symbolic link" : "an object") + " of user "
        + std::to_string(status.st_uid) + (user ? " (" + std::string(user->pw_name) + ")" : "") + "; set "
        + kRegionVariable + " to a name of your own";
}

// A new object of the region's size, 0600 whatever the umask; -1 with errno
// EEXIST when the name is taken.
int create(const std::string& name)
{
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return -1;
    if (fchmod(fd, 0600) != 0 || ftruncate(fd, kRegionSize) != 0) {
        const int error = errno;
        close(fd);
        shm_unlink(name.c_str());
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

std::string regionNameFrom(const char* value)
{
    if (!value) return "/i2cbus-sim-" + std::to_string(getuid());
    if (!*value || *value == '/') return value;
    return std::string("/") + value;
}

std::string regionName()
{
    return regionNameFrom(std::getenv(kRegionVariable));
}

bool MappedRegion::map(int fd, Empty empty, std::string& problem)
{
    struct stat status {};
    problem = fstat(fd, &status) == 0 ? unfitness(status, empty == Empty::Awaited) : std::strerror(errno);
    // A driver makes the object empty and then sizes it: nothing to map yet.
    void* memory = problem.empty() && status.st_size > 0
        ? mmap(nullptr, sizeof(Region), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
        : MAP_FAILED;
    if (problem.empty() && status.st_size > 0 && memory == MAP_FAILED) problem = std::strerror(errno);
    if (memory == MAP_FAILED) {
        close(fd);
        return false;
    }
    guard_.emplace(memory, sizeof(Region));
    if (!guard_->active()) {
        problem = "too many shared regions in this process";
        guard_.reset();
        munmap(memory, sizeof(Region));
        close(fd);
        return false;
    }
    region_ = static_cast<Region*>(memory);
    fd_ = fd;
    return true;
}

bool MappedRegion::own(const std::string& name, std::string& problem)
{
    unmap();
    int fd = create(name);
    if (fd < 0 && errno == EEXIST) fd = shm_open(name.c_str(), O_RDWR, 0);
    if (fd < 0) {
        problem = openProblem(name, errno);
        return false;
    }
    if (!map(fd, Empty::Refused, problem)) return false;
    // The lock goes with the holder's descriptor, also when it dies; the
    // recorded pid only names the holder, so a stale or forged one locks
    // nobody out.
    struct flock lock = lockOf(kOwnerByte);
    if (fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
        problem = errno == EAGAIN || errno == EACCES
            ? "in use by process " + std::to_string(region_->ownerPid.load(std::memory_order_relaxed))
            : std::strerror(errno);
        unmap();
        return false;
    }
    owner_ = true;
    region_->ownerPid.store(getpid(), std::memory_order_release);
    prepare(*region_);
    return true;
}

bool MappedRegion::attach(const std::string& name, std::string& problem)
{
    unmap();
    problem.clear();
    const int fd = shm_open(name.c_str(), O_RDWR, 0);
    if (fd < 0) {
        if (errno != ENOENT) problem = openProblem(name, errno);
        return false;
    }
    if (!map(fd, Empty::Awaited, problem)) return false;
    if (!layoutMatches(*region_)) {
        unmap();
        return false;
    }
    return true;
}

bool MappedRegion::owned() const
{
    struct flock lock = lockOf(kOwnerByte);
    return fd_ >= 0 && fcntl(fd_, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool MappedRegion::serve(std::int32_t& bench)
{
    struct flock lock = lockOf(kBenchByte);
    if (fd_ >= 0 && fcntl(fd_, F_SETLK, &lock) == 0) return true;
    lock = lockOf(kBenchByte);
    // The other bench may just have ended: then there is none to name.
    bench = fd_ >= 0 && fcntl(fd_, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? lock.l_pid : 0;
    return false;
}

void MappedRegion::unmap()
{
    if (region_) {
        if (owner_) region_->ownerPid.store(0, std::memory_order_release);
        guard_.reset();
        munmap(region_, sizeof(Region));
        region_ = nullptr;
    }
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    owner_ = false;
}

} // namespace i2csim::shared
