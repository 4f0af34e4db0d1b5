// For the end-to-end tests, on the simulated driver's shared region:
//   region_tool dump NAME   writes it to stdout with what differs from run to
//                           run cleared (the owner's process id, the times of
//                           the line changes), so that two runs compare byte
//                           for byte;
//   region_tool hold NAME   owns it as an idle driver would, until killed;
//                           says "held" once it does.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "shared/shared_region.h"

namespace {

using i2csim::shared::Region;
using i2csim::shared::SharedBus;
using i2csim::shared::SharedChange;

template <typename Value>
void clear(std::string& bytes, std::size_t offset, Value mask)
{
    Value value;
    if (offset + sizeof value > bytes.size()) return;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    value &= ~mask;
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

int dump(const char* name)
{
    const int fd = shm_open(name, O_RDONLY, 0);
    if (fd < 0) return 1;
    std::string bytes;
    char chunk[65536];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<std::size_t>(got));
    close(fd);
    clear(bytes, offsetof(Region, bus) + offsetof(SharedBus, ownerPid), ~std::uint32_t{0});
    for (std::size_t entry = 0; entry < i2csim::shared::kRingSize; ++entry) {
        clear(bytes, offsetof(Region, ring) + entry * sizeof(SharedChange) + offsetof(SharedChange, packed),
            (std::uint64_t{1} << 62) - 1);
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}

int hold(const char* name)
{
    i2csim::shared::MappedRegion region;
    std::string problem;
    if (!region.own(name, problem)) {
        std::fprintf(stderr, "region_tool: %s\n", problem.c_str());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    pause();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "dump") return dump(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "hold") return hold(argv[2]);
    std::fprintf(stderr, "usage: region_tool dump|hold NAME\n");
    return 2;
}
