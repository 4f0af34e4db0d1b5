#pragma once

#include <string>

#include "shared/shared_layout.h"

namespace i2csim::shared {

// The region's POSIX shared-memory name for a value of I2CBUS_SIM_SHM:
// unset gives "/i2cbus-sim-<uid>", empty gives "" (no region), and a name
// without its leading slash gets one.
std::string regionNameFrom(const char* value);
std::string regionName();

// A mapping of the region, unmapped with its owner object.
class MappedRegion {
public:
    MappedRegion() = default;
    MappedRegion(const MappedRegion&) = delete;
    MappedRegion& operator=(const MappedRegion&) = delete;
    ~MappedRegion() { unmap(); }

    Region* get() const { return region_; }
    explicit operator bool() const { return region_ != nullptr; }

    // For the driver: creates the region or reuses one that no living process
    // owns, and makes this process its owner. On failure `problem` says why.
    bool own(const std::string& name, std::string& problem);
    // For a reader: maps a region that a driver has made valid. False while
    // there is none yet.
    bool attach(const std::string& name);
    // An owner gives the region up; it stays, so that readers keep watching
    // and the next driver takes it over.
    void unmap();

private:
    Region* region_ = nullptr;
    bool owner_ = false;
};

} // namespace i2csim::shared
