/*
 * Exports DSR by handing the call to ProbeDsr, which answers from the script and reports it.
 */
#include "probe.h"

int32_t PORTDLL_CALL DSR()
{
    return ProbeDsr();
}
