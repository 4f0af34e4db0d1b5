#include "web_serial_driver.h"

#include "mode_text.h"

#include <emscripten.h>

namespace {

// The worker waits for the page's answer, so the calls reach the port one by
// one in the program's order.
// clang-format off
EM_JS(int, serial_call, (const char* call, int a, int b, int c, int d, const char* text), {
    return self.pageLink.serialCall(UTF8ToString(call), [ a, b, c, d ], UTF8ToString(text));
});
// clang-format on

// An invalid mode text is a failed open, as for the desktop's serial driver.
std::int32_t OpenCom(const char* mode)
{
    const char* text = mode ? mode : "";
    const auto settings = serialdriver::parseModeText(text);
    if (!settings) return serial_call("invalid", 0, 0, 0, 0, text);
    return serial_call("open", static_cast<int>(settings->port),
        static_cast<int>(serialdriver::baudRate(settings->speed)),
        static_cast<int>(settings->dataBits) * 10 + static_cast<int>(settings->stopBits),
        static_cast<int>(settings->parity), text);
}

std::int32_t SetDtr(std::int32_t level)
{
    return serial_call("dtr", level != 0, 0, 0, 0, "");
}

std::int32_t SetRts(std::int32_t level)
{
    return serial_call("rts", level != 0, 0, 0, 0, "");
}

std::int32_t GetDsr()
{
    return serial_call("dsr", 0, 0, 0, 0, "");
}

} // namespace

const BuiltInLineDriver& WebSerialDriver()
{
    static const BuiltInLineDriver driver{OpenCom, SetDtr, SetRts, GetDsr};
    return driver;
}
