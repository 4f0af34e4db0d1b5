/*
 * Converts between 32-bit integers and text, raising EConvertError for any text that parseInteger
 * refuses.
 */
#include "sysutils.h"

#include "integer_text.h"

String IntToStr(int32_t value)
{
    return std::to_string(value);
}

int32_t StrToInt(const String& text)
{
    if (auto value = i2cbus::parseInteger(text)) return *value;
    throw EConvertError("'" + text + "' ist kein gültiger Integerwert");
}
