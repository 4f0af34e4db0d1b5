// The classic dialog font that form descriptions name, and what stands in for
// it where it is not installed (it rarely is), best first.
#pragma once

#include <array>

inline constexpr const char* kDialogFont = "MS Sans Serif";
inline constexpr std::array<const char*, 3> kDialogFontStandIns = {"Microsoft Sans Serif", "Liberation Sans", "Arial"};
