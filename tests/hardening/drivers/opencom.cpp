/*
 * Exports OPENCOM by passing the mode string on to ProbeOpenCom unchanged.
 */
#include "probe.h"

int32_t PORTDLL_CALL OPENCOM(const char* mode)
{
    return ProbeOpenCom(mode);
}
