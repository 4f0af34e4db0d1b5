// Starts a Windows program and times it up to its top-level window being
// visible, then closes that window as the user would.
#pragma once

#include <filesystem>
#include <string>

namespace benchmark {

// From CreateProcess until a visible top-level window of the new process
// bears `title`; the window is then sent WM_CLOSE and the process must end.
double msToWindowShown(const std::filesystem::path& program, const std::string& title);

} // namespace benchmark
