/*
 * Implements the worker's link to the page through JavaScript calls into web/worker.js: messages
 * to the page, the next event from the page, a clock, a pause and the chosen line driver. An event
 * too long for the caller's buffer is kept on the page's side and handed over whole on the next
 * call.
 */
#include "page_link.h"

#include <emscripten.h>

#include <iterator>
#include <vector>

// The page's side of these calls is web/worker.js, which keeps the shared
// queue and the page's choices in self.pageLink.
// clang-format off
EM_JS(void, page_post, (const char* operation, int id, const char* text, const int* numbers, int count), {
    postMessage({ op: UTF8ToString(operation), id, text: UTF8ToString(text),
        numbers: Array.from(HEAP32.subarray(numbers >> 2, (numbers >> 2) + count)) });
});

// Returns -1 when no event came in time, 0 when the text was copied, or else the bytes needed,
// terminator included.
EM_JS(int, page_take_event, (char* buffer, int size, double timeoutMs), {
    const link = self.pageLink;
    const text = link.pending !== null ? link.pending : link.takeEvent(timeoutMs);
    link.pending = null;
    if (text === null) return -1;
    const needed = lengthBytesUTF8(text) + 1;
    if (needed > size) {
        // Kept so the next call returns it at once, without waiting again.
        link.pending = text;
        return needed;
    }
    stringToUTF8(text, buffer, size);
    return 0;
});

EM_JS(double, page_clock, (), { return performance.now(); });

EM_JS(void, page_pause, (double milliseconds), { self.pageLink.pause(milliseconds); });

EM_JS(int, page_line_driver, (char* buffer, int size), {
    stringToUTF8(self.pageLink.lineDriver, buffer, size);
    return 0;
});
// clang-format on

void PostToPage(const pageprotocol::Shape& shape, int id, const std::string& text, std::initializer_list<int> numbers)
{
    // A std::string gives page_post a terminated copy of the name for UTF8ToString.
    const std::string operation(shape.name);
    // An empty number list passes a count of 0, so the page gets an empty array.
    page_post(operation.c_str(), id, text.c_str(), std::data(numbers), static_cast<int>(numbers.size()));
}

std::optional<std::string> TakePageEvent(double timeoutMs)
{
    std::vector<char> buffer(256);
    // Most events fit the 256 bytes, taking one call.
    int result = page_take_event(buffer.data(), static_cast<int>(buffer.size()), timeoutMs);
    if (result < 0) return std::nullopt;
    if (result > 0) {
        // The worker keeps an event too long for the buffer for the next call.
        buffer.resize(static_cast<size_t>(result));
        // The kept event comes back at once, so no wait is needed; the buffer now holds exactly
        // its bytes and terminator.
        page_take_event(buffer.data(), result, 0);
    }
    return std::string(buffer.data());
}

double PageClock()
{
    return page_clock();
}

void PauseMilliseconds(double milliseconds)
{
    page_pause(milliseconds);
}

std::string ChosenLineDriver()
{
    char name[64];
    page_line_driver(name, sizeof name);
    return name;
}
