/* Extra exports of the simulated line driver, for tests that load port.dll
 * themselves. An address byte may be given in write or read form. */
#ifndef I2CSIM_SIM_EXPORTS_H
#define I2CSIM_SIM_EXPORTS_H

#include "linedriver/port_dll.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The device's output latch, or -1 when no device has that address. */
PORTDLL_EXPORT int32_t SimOutputLatch(int32_t addressByte);
/* The device's pin levels (latch AND outside levels), or -1 when there is none. */
PORTDLL_EXPORT int32_t SimPinLevels(int32_t addressByte);
/* What the outside drives onto the device's pins (low 8 bits; 1 = not pulled). No device: no effect. */
PORTDLL_EXPORT void SimSetInputs(int32_t addressByte, int32_t levels);
/* Forgets all bus and device state and reads the environment again. */
PORTDLL_EXPORT void SimReset(void);

typedef int32_t (*SimAddressQueryFn)(int32_t addressByte);
typedef void (*SimSetInputsFn)(int32_t addressByte, int32_t levels);
typedef void (*SimResetFn)(void);

#ifdef __cplusplus
}
#endif

#endif
