/*
 * Checks the expander address map against a table written out by hand rather than against the
 * bases and step it is computed from. One test walks every byte from 0 to 0x1FF through all four
 * lookups (expanderIndex, isExpanderAddress, expanderTypeOf and expanderOffset), and named cases
 * check the type and offset of single addresses, odd ones included.
 */
#include "expander_addresses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace i2cbus;

// Written out here on purpose: the map is computed from the bases and the step.
const std::vector<unsigned> kWrittenOut
    = {0x40, 0x42, 0x44, 0x46, 0x48, 0x4A, 0x4C, 0x4E, 0x70, 0x72, 0x74, 0x76, 0x78, 0x7A, 0x7C, 0x7E};

TEST(ExpanderAddresses, AreTheSixteenEvenBytesOfBothTypesInOrder)
{
    EXPECT_EQ(std::vector<unsigned>(kExpanderAddresses.begin(), kExpanderAddresses.end()), kWrittenOut);
    for (const ExpanderType& type : kExpanderTypes) {
        // The last address of a type is its base plus 14, e.g. 0x40 + 14 = 0x4E, the eighth even
        // byte of the first row.
        EXPECT_EQ(type.last(), type.base + 14) << type.name;
    }
}

TEST(ExpanderAddresses, EveryByteIsFoundInEitherFormAndNothingElse)
{
    for (unsigned byte = 0; byte <= 0x1FF; ++byte) {
        // Clearing bit 0 finds an odd byte at its even partner's place, so 0x4F has index 7 like
        // 0x4E; only isExpanderAddress also demands the even form, and no byte above 0xFF is
        // listed.
        const auto place = std::find(kWrittenOut.begin(), kWrittenOut.end(), byte & ~1u);
        const bool listed = byte <= 0xFF && place != kWrittenOut.end();
        EXPECT_EQ(expanderIndex(byte), listed ? place - kWrittenOut.begin() : -1) << byte;
        EXPECT_EQ(isExpanderAddress(byte), listed && byte % 2 == 0) << byte;
        EXPECT_EQ(expanderTypeOf(byte) != nullptr, listed) << byte;
        EXPECT_EQ(expanderOffset(byte).has_value(), listed) << byte;
    }
}

struct NamedCase {
    unsigned address;
    std::string type;
    unsigned offset;
};

std::string addressName(unsigned address)
{
    char name[16];
    std::snprintf(name, sizeof(name), "Address%02X", address);
    return name;
}

void PrintTo(const NamedCase& c, std::ostream* out)
{
    *out << addressName(c.address) << " is " << c.type << " offset " << c.offset;
}

class ExpanderNameTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(ExpanderNameTest, GivesTheTypeAndTheOffsetThePinsSet)
{
    const NamedCase& c = GetParam();
    ASSERT_NE(expanderTypeOf(c.address), nullptr);
    EXPECT_EQ(expanderTypeOf(c.address)->name, c.type);
    EXPECT_EQ(expanderOffset(c.address), std::optional(c.offset));
}

// The odd cases pin the rule that the read bit is ignored: 0x4F has offset 14 like 0x4E, and 0x73
// has offset 2 like 0x72.
INSTANTIATE_TEST_SUITE_P(Addresses, ExpanderNameTest,
    ::testing::Values(NamedCase{0x40, "PCF8574", 0}, NamedCase{0x4A, "PCF8574", 10}, NamedCase{0x4F, "PCF8574", 14},
        NamedCase{0x70, "PCF8574A", 0}, NamedCase{0x73, "PCF8574A", 2}, NamedCase{0x7E, "PCF8574A", 14}),
    [](const auto& info) { return addressName(info.param.address); });

} // namespace
