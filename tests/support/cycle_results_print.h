// The bus engine's cycle results as a failing check prints them.
#pragma once

#include "bus_engine.h"

#include <ostream>

inline void PrintTo(const i2cbus::WriteResult& result, std::ostream* out)
{
    *out << "{c =" << result.addressCount << ", c =" << result.dataCount << "}";
}

inline void PrintTo(const i2cbus::ReadResult& result, std::ostream* out)
{
    *out << "{c =" << result.addressCount << ", " << result.bits << " -> " << result.value << "}";
}
