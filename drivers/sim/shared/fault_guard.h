#pragma once

#include <cstddef>

namespace i2csim::shared {

// Another process of this user can shrink a shared object under our mapping;
// every later access to the pages it cut off raises SIGBUS. While a guard
// lives, such a fault inside its mapping puts private zero pages in place of
// the whole mapping and marks it lost, and the access goes on there: the
// process keeps running and can give the mapping up at its next look. A
// fault anywhere else goes to the handler that was there before. This is the
// way the X server and Wayland compositors guard memory that clients share.
class FaultGuard {
public:
    FaultGuard(void* start, std::size_t length);
    ~FaultGuard();
    FaultGuard(const FaultGuard&) = delete;
    FaultGuard& operator=(const FaultGuard&) = delete;

    // False when no more mappings can be guarded: do not use this one.
    bool active() const { return slot_ >= 0; }
    bool lost() const;

private:
    int slot_ = -1;
};

} // namespace i2csim::shared
