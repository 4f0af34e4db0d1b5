// A table case's test name made from the text it is about, so that
// `ctest -R` can pick it: letters and digits stay, a blank becomes "_", and
// any other character is spelt out between underscores ("$ff": "_dollar_ff").
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

inline std::string speltOut(char c)
{
    switch (c) {
    case '$':
        return "dollar";
    case '+':
        return "plus";
    case '-':
        return "minus";
    case ',':
        return "comma";
    case ':':
        return "colon";
    case ';':
        return "semicolon";
    case '.':
        return "dot";
    case '/':
        return "slash";
    case '\t':
        return "tab";
    case '\n':
        return "newline";
    default: {
        char code[8];
        std::snprintf(code, sizeof(code), "x%02X", static_cast<unsigned char>(c));
        return code;
    }
    }
}

inline std::string caseName(std::string_view text)
{
    if (text.empty()) return "Empty";
    std::string name;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            name += c;
        } else if (c == ' ') {
            name += '_';
        } else {
            name += '_' + speltOut(c) + '_';
        }
    }
    return name;
}
