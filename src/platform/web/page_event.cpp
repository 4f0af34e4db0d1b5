#include "page_event.h"

#include <charconv>

namespace {

// The next number and the blank after it, unless the line ends there.
bool TakeNumber(std::string_view& rest, int& number, bool last)
{
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error != std::errc{}) return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    if (last && rest.empty()) return true;
    if (!rest.starts_with(' ')) return false;
    rest.remove_prefix(1);
    return true;
}

} // namespace

// "kind id numbers... text": the text is the rest of the line, blanks and
// line breaks included.
std::optional<PageEvent> ReadPageEvent(const std::string& line)
{
    std::string_view rest(line);
    const auto blank = rest.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto name = rest.substr(0, blank);
    rest.remove_prefix(blank + 1);
    for (std::size_t kind = 0; kind < pageprotocol::kFromPageShapes.size(); ++kind) {
        const auto& shape = pageprotocol::kFromPageShapes[kind];
        if (shape.name != name) continue;
        PageEvent event{.kind = static_cast<pageprotocol::FromPage>(kind), .id = 0, .numbers = {}, .text = {}};
        const bool idLast = shape.numbers == 0 && !shape.text;
        if (!TakeNumber(rest, event.id, idLast)) return std::nullopt;
        for (int i = 0; i < shape.numbers; ++i) {
            if (!TakeNumber(rest, event.numbers.emplace_back(), i + 1 == shape.numbers && !shape.text))
                return std::nullopt;
        }
        if (!shape.text && !rest.empty()) return std::nullopt;
        event.text = rest;
        return event;
    }
    return std::nullopt;
}
