// What one write cycle and one read cycle wait in pauses of 1 ms: the floor
// that the cycles are measured against.
#pragma once

namespace benchmark {

constexpr int kWriteCyclePauses = 39;
constexpr int kReadCyclePauses = 38;

} // namespace benchmark
