// The text form description: a tree of objects, each with a name, a class and
// its properties, read when a form is constructed.
//
//   object Name: TClass
//     Property = 12 | -11 | 'text' | Identifier | [a, b] | ('item' 'item')
//     object Child: TClass ... end
//   end
#pragma once

#include <string>
#include <utility>
#include <vector>

struct PropertyValue {
    enum class Kind { Number, Text, Identifier, Set, List };
    Kind kind = Kind::Number;
    long long number = 0;
    std::string text; // Text and Identifier
    std::vector<std::string> items; // Set members and List strings
};

struct ObjectDescription {
    std::string name;
    std::string className;
    std::vector<std::pair<std::string, PropertyValue>> properties;
    std::vector<ObjectDescription> children;
};

// Throws Exception naming the line on any syntax error.
ObjectDescription ParseFormDescription(const std::string& source);
