// How a benchmark ends: the shell sees whether every goal was met.
#pragma once

#include <functional>

namespace benchmark {

// 0 when `measure` says every goal was met; 1 when one was missed or the
// measuring failed, whose reason goes to stderr.
int exitStatus(const std::function<bool()>& measure);

} // namespace benchmark
