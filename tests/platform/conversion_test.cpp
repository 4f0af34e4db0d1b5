// The text-to-integer conversion that every write's value goes through.
#include "case_name.h"
#include "sysutils.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

struct ConversionCase {
    std::string text;
    std::optional<int32_t> value; // nullopt: invalid
};

void PrintTo(const ConversionCase& c, std::ostream* out)
{
    *out << ::testing::PrintToString(c.text);
    if (c.value) {
        *out << " is " << *c.value;
    } else {
        *out << " is rejected";
    }
}

class StrToIntRules : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(StrToIntRules, ConvertsOrRejectsWithTheTextAsRead)
{
    const auto& [text, value] = GetParam();
    if (value) {
        EXPECT_EQ(StrToInt(text), *value);
        return;
    }
    try {
        StrToInt(text);
        ADD_FAILURE() << "'" << text << "' was accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'" + text + "' ist kein gültiger Integerwert");
    }
}

const ConversionCase kCases[] = {
    // decimal, leading blanks, signs, leading zeros
    {"0", 0},
    {"255", 255},
    {"   17", 17},
    {"010", 10},
    {"+5", 5},
    {"-0", 0},
    {"-1", -1},
    {"0000000000042", 42},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"2147483648", {}},
    {"-2147483649", {}},
    {"99999999999999999999", {}},
    // hexadecimal with each prefix, upper and lower digits, leading zeros free
    {"$ff", 255},
    {"0xFF", 255},
    {"xff", 255},
    {"X00FF", 255},
    {"0XaB", 171},
    {"$000000001", 1},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"  0x10", 16},
    {"$100000000", {}},
    {"$0000000000FFFFFFFF", -1},
    // nothing but blanks may lead, nothing may follow
    {"", {}},
    {"   ", {}},
    {"17 ", {}},
    {"\t5", {}},
    {"5\n", {}},
    {"1e2", {}},
    {"12h", {}},
    {"0b101", {}},
    // signs and prefixes alone, or in the wrong place
    {"-", {}},
    {"+", {}},
    {"$", {}},
    {"0x", {}},
    {"x", {}},
    {"- 5", {}},
    {"-$10", {}},
    {"+0x10", {}},
    {"--5", {}},
    {"+-5", {}},
    {"-+5", {}},
    {"$-5", {}},
    {"$+5", {}},
    {"0x 5", {}},
    {"$G", {}},
    {"0$5", {}},
    // a NUL inside is a character like any other, and the message keeps what follows it
    {std::string("1\0x", 3), {}},
};

INSTANTIATE_TEST_SUITE_P(
    Conversion, StrToIntRules, ::testing::ValuesIn(kCases), [](const auto& info) { return caseName(info.param.text); });

TEST(IntToStr, WritesSignedDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(128), "128");
    EXPECT_EQ(IntToStr(-1), "-1");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

} // namespace
