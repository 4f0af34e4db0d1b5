// A reference to one export of the line driver, called by the export's name.
#pragma once

#include "library_system.h"

#include <linedriver/port_dll.h>

#include <cstdint>

namespace i2cbus {

template <class Function>
class LineEntry;

// While unbound (no library, the name not exported, or the library released)
// a call does nothing and yields the unbound result, so nothing ever jumps
// through a null or stale address.
template <class... Args>
class LineEntry<int32_t(PORTDLL_CALL*)(Args...)> {
public:
    using Function = int32_t(PORTDLL_CALL*)(Args...);

    explicit LineEntry(int32_t unboundResult = 0) : unboundResult_(unboundResult) {}

    void bind(i2cbus::EntryAddress address) { function_ = reinterpret_cast<Function>(address); }
    void unbind() { function_ = nullptr; }
    bool bound() const { return function_ != nullptr; }

    int32_t operator()(Args... args) const { return function_ ? function_(args...) : unboundResult_; }

private:
    Function function_ = nullptr;
    int32_t unboundResult_;
};

} // namespace i2cbus
