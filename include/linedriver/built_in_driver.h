/* A line driver built into a program instead of loaded as port.dll (the page
 * can load no library): its four exports under the names of the contract. */
#ifndef LINEDRIVER_BUILT_IN_DRIVER_H
#define LINEDRIVER_BUILT_IN_DRIVER_H

#include "port_dll.h"

struct BuiltInLineDriver {
    OpenComFn OPENCOM;
    SetLineFn DTR;
    SetLineFn RTS;
    GetLineFn DSR;
};

#endif
