#include "shared/shared_region.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sim_variables.h"

namespace i2csim::shared {

namespace {

Region* mapDescriptor(int fd)
{
    void* memory = mmap(nullptr, sizeof(Region), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return memory == MAP_FAILED ? nullptr : static_cast<Region*>(memory);
}

bool processAlive(pid_t pid)
{
    return kill(pid, 0) == 0 || errno == EPERM;
}

bool layoutMatches(const Region& region)
{
    return region.magic.load(std::memory_order_acquire) == kMagic
        && region.version.load(std::memory_order_relaxed) == kLayoutVersion
        && region.size.load(std::memory_order_relaxed) == sizeof(Region);
}

// A region of another layout, or a fresh one, is cleared whole; a valid one
// keeps its ring so that a reader sees the history go on.
void prepare(Region& region)
{
    if (layoutMatches(region)) return;
    region.magic.store(0, std::memory_order_relaxed);
    std::memset(static_cast<void*>(&region.bus), 0, sizeof(Region) - offsetof(Region, bus));
    region.version.store(kLayoutVersion, std::memory_order_relaxed);
    region.size.store(sizeof(Region), std::memory_order_relaxed);
    region.magic.store(kMagic, std::memory_order_release);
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

bool MappedRegion::own(const std::string& name, std::string& problem)
{
    unmap();
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT, 0600);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0
        || (status.st_size < static_cast<off_t>(sizeof(Region)) && ftruncate(fd, sizeof(Region)) != 0)) {
        problem = std::strerror(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    Region* region = mapDescriptor(fd);
    if (!region) {
        problem = std::strerror(errno);
        return false;
    }
    std::int32_t owner = region->ownerPid.load(std::memory_order_acquire);
    const pid_t self = getpid();
    const bool taken = owner != 0 && owner != self && processAlive(owner);
    if (taken || !region->ownerPid.compare_exchange_strong(owner, self, std::memory_order_acq_rel)) {
        problem = "in use by process " + std::to_string(region->ownerPid.load(std::memory_order_relaxed));
        munmap(region, sizeof(Region));
        return false;
    }
    prepare(*region);
    region_ = region;
    owner_ = true;
    return true;
}

bool MappedRegion::attach(const std::string& name)
{
    unmap();
    const int fd = shm_open(name.c_str(), O_RDWR, 0);
    if (fd < 0) return false;
    struct stat status {};
    if (fstat(fd, &status) != 0 || status.st_size < static_cast<off_t>(sizeof(Region))) {
        close(fd);
        return false;
    }
    Region* region = mapDescriptor(fd);
    if (!region) return false;
    if (!layoutMatches(*region)) {
        munmap(region, sizeof(Region));
        return false;
    }
    region_ = region;
    return true;
}

void MappedRegion::unmap()
{
    if (!region_) return;
    if (owner_) region_->ownerPid.store(0, std::memory_order_release);
    munmap(region_, sizeof(Region));
    region_ = nullptr;
    owner_ = false;
}

} // namespace i2csim::shared
