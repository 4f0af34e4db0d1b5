// What "Write data" does with a value text: the byte written, whether the
// range message came first, or the conversion error and nothing written.
// The window's tests and the page's run the same table.
#pragma once

#include <string>
#include <vector>

struct ValueCase {
    std::string text;
    int written; // -1: nothing written
    bool rangeMessage;
};

inline const std::vector<ValueCase> kValueCases = {
    {"0", 0, false},
    {"255", 255, false},
    {"   17", 17, false},
    {"010", 10, false},
    {"+5", 5, false},
    {"-0", 0, false},
    {"$ff", 255, false},
    {"0xFF", 255, false},
    {"X00FF", 255, false},
    {"$000000001", 1, false},
    {"256", 0, true},
    {"-1", 0, true},
    {"$FFFFFFFF", 0, true},
    {"2147483647", 0, true},
    {"-2147483648", 0, true},
    {"2147483648", -1, false},
    {"$100000000", -1, false},
    {"", -1, false},
    {"17 ", -1, false},
    {"- 5", -1, false},
    {"\t5", -1, false},
    {"0x", -1, false},
    {"12h", -1, false},
};
