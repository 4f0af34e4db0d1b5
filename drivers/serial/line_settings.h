// The termios settings that put a port into the mode the program asked for.
#pragma once

#include "mode_text.h"

#include <termios.h>

namespace serialdriver {

// Raw, with the mode's speed and framing, modem status ignored for receiving
// (CLOCAL) and no flow control, since DTR and RTS are ours to drive. HUPCL is
// off so that closing leaves the bus lines as the program left them.
termios lineSettings(termios current, const LineMode& mode);

} // namespace serialdriver
