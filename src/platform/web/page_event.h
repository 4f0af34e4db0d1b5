// An event from the page, read by web/page_protocol.json's table: its kind,
// the element (or box) it is aimed at, its numbers and its text.
#pragma once

#include "page_protocol.h"

#include <optional>
#include <string>
#include <vector>

struct PageEvent {
    pageprotocol::FromPage kind;
    int id = 0;
    std::vector<int> numbers;
    std::string text;
};

// Nothing when the table names no such event or the line does not fit its shape.
std::optional<PageEvent> ReadPageEvent(const std::string& line);
