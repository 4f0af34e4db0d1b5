/*
 * Exports DTR as the data line: ProbeSetLine reports "DTR(level)" and tracks the level.
 */
#include "probe.h"

int32_t PORTDLL_CALL DTR(int32_t level)
{
    return ProbeSetLine("DTR", true, level);
}
