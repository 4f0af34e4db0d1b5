#!/usr/bin/env bash
# Sets everything up, builds and starts the program on the simulated expander,
# with the bench beside it that shows and changes the simulated devices.
#   scripts/run.sh           the simulated PCF8574 at 0x40 and PCF8574A at 0x70
#   scripts/run.sh --serial  the real serial port driver instead, no bench
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --program-only build/run >/dev/null
bin=build/run/bin

if [[ ${1-} == --serial ]]; then
  # The program loads the port.dll beside it; give it a folder with the serial one.
  mkdir -p build/run/serial
  ln -f "$bin/i2cbuscheck" build/run/serial/i2cbuscheck
  cp -f build/run/drivers/serial/port.dll build/run/serial/port.dll
  exec build/run/serial/i2cbuscheck
fi

exec "$bin/i2cbuscheck-sim"
