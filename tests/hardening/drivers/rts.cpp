/*
 * Exports RTS as the clock line through ProbeSetLine, reported as "RTS(level)".
 */
#include "probe.h"

int32_t PORTDLL_CALL RTS(int32_t level)
{
    return ProbeSetLine("RTS", false, level);
}
