// The line drivers that the page offers for port.dll, by the names that the
// page's chooser gives them, and the bench on the simulated one.
#include "built_in_libraries.h"
#include "page_bench_link.h"
#include "page_sim_driver.h"
#include "web_serial_driver.h"

namespace {

LibraryExports ExportsOf(const BuiltInLineDriver& driver)
{
    return {
        {"OPENCOM", reinterpret_cast<i2cbus::EntryAddress>(driver.OPENCOM)},
        {"DTR", reinterpret_cast<i2cbus::EntryAddress>(driver.DTR)},
        {"RTS", reinterpret_cast<i2cbus::EntryAddress>(driver.RTS)},
        {"DSR", reinterpret_cast<i2cbus::EntryAddress>(driver.DSR)},
    };
}

const bool registered = [] {
    RegisterBuiltInLibrary("sim", ExportsOf(i2csim::pageSimDriver()));
    bench::linkPageBench(i2csim::pageSimBus());
    RegisterBuiltInLibrary("serial", ExportsOf(WebSerialDriver()));
    return true;
}();

} // namespace
