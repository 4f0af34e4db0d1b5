/* A line driver that calls a function no library defines. Bound lazily it
 * would load and end the process at OPENCOM; bound at once it is refused. */
#include <linedriver/port_dll.h>

extern int32_t NoLibraryDefinesThis(void);

PORTDLL_EXPORT int32_t PORTDLL_CALL OPENCOM(const char* mode)
{
    (void)mode;
    return NoLibraryDefinesThis();
}

PORTDLL_EXPORT int32_t PORTDLL_CALL DTR(int32_t level)
{
    return level;
}

PORTDLL_EXPORT int32_t PORTDLL_CALL RTS(int32_t level)
{
    return level;
}

PORTDLL_EXPORT int32_t PORTDLL_CALL DSR(void)
{
    return 0;
}
