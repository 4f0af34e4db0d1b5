// The analyser that the window tests read the bus through.
#include <gtest/gtest.h>

#include "bus_log.h"

namespace {

// The clock rising and falling with the data line high: one bit each.
void clockOnes(std::vector<std::string>& log, int bits)
{
    for (int i = 0; i < bits; ++i) {
        log.emplace_back("RTS(1)");
        log.emplace_back("RTS(0)");
    }
}

TEST(BusLogAnalyser, BitsBeforeAnyStartAreATransferMarkedNotStarted)
{
    std::vector<std::string> log{"DTR(1)", "RTS(0)"};
    clockOnes(log, 9);
    log.insert(log.end(), {"RTS(1)", "DTR(0)", "RTS(0)", "DTR(1)"});
    clockOnes(log, 9);

    const auto transfers = decodeTransfers(log);
    EXPECT_EQ(transfers, (std::vector<Transfer>{{{0xFF}, {1}, false}, {{0xFF}, {1}, true}}));
    ASSERT_EQ(transfers.size(), 2u);
    EXPECT_EQ(::testing::PrintToString(transfers[0]), "(no START) 0xFF NACK");
    EXPECT_EQ(::testing::PrintToString(Transfer{{0x40, 0x55}, {0, 1}}), "START 0x40 ACK 0x55 NACK");
}

} // namespace
