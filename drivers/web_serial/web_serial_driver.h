// The serial port's handshake lines through the browser's Web Serial, whose
// calls the page makes on its main thread (web/serial_lines.js).
#pragma once

#include <linedriver/built_in_driver.h>

const BuiltInLineDriver& WebSerialDriver();
