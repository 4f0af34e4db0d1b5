#!/usr/bin/env bash
# Sets everything up, builds and starts the program on the simulated expander,
# with the bench beside it that shows and changes the simulated devices.
#   scripts/run.sh           the simulated PCF8574 at 0x40 and PCF8574A at 0x70
#   scripts/run.sh --serial  the real serial port driver instead, no bench
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
cd "$I2CBUS_ROOT"
# shellcheck source-path=SCRIPTDIR source=lib/steps.sh
source scripts/lib/steps.sh
bash scripts/setup.sh --program-only build/run
bin=build/run/bin

if [[ ${1-} == --serial ]]; then
  # The program loads the port.dll beside it; give it a folder with the serial one.
  mkdir -p build/run/serial
  ln -f "$bin/i2cbuscheck" build/run/serial/i2cbuscheck
  cp -f build/run/drivers/serial/port.dll build/run/serial/port.dll
  say "starting the program on the serial port"
  exec build/run/serial/i2cbuscheck
fi

say "starting the program and the bench on the simulated expander"
exec "$bin/i2cbuscheck-sim"
