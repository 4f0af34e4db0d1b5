// Loads the library named on its command line by the program's rule on the
// POSIX loader and prints the file that the loader took, or "none".
#include "library_rule.h"
#include "system_libraries.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    void* module = i2cbus::loadLibrary(i2cbus::systemLibraries(), argv[1]);
    link_map* map = nullptr;
    if (!module || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0) {
        std::puts("none");
        return 0;
    }
    std::puts(map->l_name);
    return 0;
}
