// The bus engine's cycle results as a failing check prints them.
#pragma once

#include "bus_engine.h"

#include <ostream>

inline void PrintTo(const TWriteResult& result, std::ostream* out)
{
    *out << "{c =" << result.AddressCount << ", c =" << result.DataCount << "}";
}

inline void PrintTo(const TReadResult& result, std::ostream* out)
{
    *out << "{c =" << result.AddressCount << ", " << result.Bits << " -> " << result.Value << "}";
}
