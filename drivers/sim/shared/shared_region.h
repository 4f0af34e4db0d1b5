#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shared/fault_guard.h"
#include "shared/shared_layout.h"

namespace i2csim::shared {

// The region's POSIX shared-memory name for a value of I2CBUS_SIM_SHM:
// unset gives "/i2cbus-sim-<uid>", empty gives "" (no region), and a name
// without its leading slash gets one.
std::string regionNameFrom(const char* value);
std::string regionName();

// A mapping of the region, unmapped with its owner object. Only an object
// of this user, closed to group and others and of exactly the region's size
// is mapped: anyone else could forge the bus or change what the program
// reads.
class MappedRegion {
public:
    MappedRegion() = default;
    MappedRegion(const MappedRegion&) = delete;
    MappedRegion& operator=(const MappedRegion&) = delete;
    ~MappedRegion() { unmap(); }

    Region* get() const { return region_; }
    explicit operator bool() const { return region_ != nullptr; }

    // For the driver: creates the region (mode 0600) or reuses one that no
    // driver holds, and makes this process its owner. On failure `problem`
    // says why.
    bool own(const std::string& name, std::string& problem);
    // For a reader: maps a region that a driver has made valid. False while
    // there is none yet (`problem` empty) or when it is refused (`problem`
    // says why).
    bool attach(const std::string& name, std::string& problem);
    // For a reader: whether a driver owns the region now. Its lock says so;
    // the recorded pid stays behind when the driver is killed.
    bool owned() const;
    // For a bench: makes this process the one that works the region's
    // switches. False while another bench does; `bench` is then its process.
    bool serve(std::int32_t& bench);
    // An owner gives the region up; it stays, so that readers keep watching
    // and the next driver takes it over.
    void unmap();
    // The object was cut short under the mapping, which now holds zeros:
    // give it up.
    bool lost() const { return guard_ && guard_->lost(); }
    static constexpr const char* kLostReason = "another process cut the object short";

private:
    // What an empty object means: refused, or one a driver is still making.
    enum class Empty { Refused, Awaited };
    bool map(int fd, Empty empty, std::string& problem);

    Region* region_ = nullptr;
    // Open while mapped: the owner's lock tells others that the region is
    // taken, and a reader asks about it here.
    int fd_ = -1;
    bool owner_ = false;
    std::optional<FaultGuard> guard_;
};

} // namespace i2csim::shared
