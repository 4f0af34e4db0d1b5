/*
 * Runs the measurement and turns its verdict into the process exit status; a standard exception
 * also gives 1.
 */
#include "exit_status.h"

#include <exception>
#include <iostream>

namespace benchmark {

int exitStatus(const std::function<bool()>& measure)
{
    try {
        return measure() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "benchmark: " << error.what() << "\n";
        return 1;
    }
}

} // namespace benchmark
