/* The contract between the program and a line driver ("port.dll").
 * The program loads the library by that file name on every platform and looks
 * up these four exports by name. Every driver we ship includes this header so
 * that the compiler checks its exports against what the program calls. */
#ifndef LINEDRIVER_PORT_DLL_H
#define LINEDRIVER_PORT_DLL_H

#include <stdint.h>

#if defined(_WIN32)
#define PORTDLL_CALL __stdcall
#define PORTDLL_EXPORT __declspec(dllexport)
#else
#define PORTDLL_CALL
#define PORTDLL_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opens a serial port; mode is e.g. "com1:9600,N,8,1", and from i2cbus may
 * name a device path in place of "com1". Returns nonzero when the port is
 * open, 0 when not: the window ignores it, i2cbus then sends nothing more. */
typedef int32_t(PORTDLL_CALL* OpenComFn)(const char* mode);
/* Sets the DTR or RTS output: 1 high, 0 low. The line has the level on return. */
typedef int32_t(PORTDLL_CALL* SetLineFn)(int32_t level);
/* Reads the DSR input: 0 while low, nonzero while high. */
typedef int32_t(PORTDLL_CALL* GetLineFn)(void);

PORTDLL_EXPORT int32_t PORTDLL_CALL OPENCOM(const char* mode);
PORTDLL_EXPORT int32_t PORTDLL_CALL DTR(int32_t level);
PORTDLL_EXPORT int32_t PORTDLL_CALL RTS(int32_t level);
PORTDLL_EXPORT int32_t PORTDLL_CALL DSR(void);

#ifdef __cplusplus
}
#endif

#endif
