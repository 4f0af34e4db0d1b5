// A reference to one export of the line driver, called by the export's name.
#pragma once

#include "library_system.h"

#include <linedriver/port_dll.h>

#include <cstdint>

template <class Function>
class TLineEntry;

// While unbound (no library, the name not exported, or the library released)
// a call does nothing and yields the unbound result, so nothing ever jumps
// through a null or stale address.
template <class... Args>
class TLineEntry<int32_t(PORTDLL_CALL*)(Args...)> {
public:
    using Function = int32_t(PORTDLL_CALL*)(Args...);

    explicit TLineEntry(int32_t unboundResult = 0) : unboundResult_(unboundResult) {}

    void Bind(i2cbus::EntryAddress address) { function_ = reinterpret_cast<Function>(address); }
    void Unbind() { function_ = nullptr; }
    bool Bound() const { return function_ != nullptr; }

    int32_t operator()(Args... args) const { return function_ ? function_(args...) : unboundResult_; }

private:
    Function function_ = nullptr;
    int32_t unboundResult_;
};
