#!/usr/bin/env bash
# Takes docs/screenshot.png: the main window after "Open COM" and a write of
# 85, with its bus trace in the status bar. Builds nothing; the program runs
# with whatever port.dll lies beside it.
# Usage: scripts/screenshot.sh [PROGRAM]   (default build/run/bin/i2cbuscheck)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
program=$(realpath "${1:-$I2CBUS_ROOT/build/run/bin/i2cbuscheck}")
[[ -x $program ]] || { echo "no program at $program; build it first (scripts/run.sh)" >&2; exit 1; }
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$I2CBUS_ROOT/tests/e2e/lib.sh"
status_bar_text="440x19+0+364" # the status bar without its sizing grip

e2e_start_xvfb
e2e_start_program "$program"
window=$(e2e_wait_window "I2C bus check")
e2e_capture "$window" "$e2e_work/status_before.ppm" "$status_bar_text"

e2e_click "$window" OPEN_COM
e2e_type_into "$window" VALUE_FIELD 85
e2e_click "$window" WRITE_DATA
# Off the window, so that neither a hover mark nor the hint shows in the picture.
xdotool mousemove 0 0

status_bar_changed() {
  e2e_capture "$window" "$e2e_work/status_now.ppm" "$status_bar_text" &&
    ! cmp -s "$e2e_work/status_before.ppm" "$e2e_work/status_now.ppm"
}
e2e_poll "bus trace in the status bar" status_bar_changed

mkdir -p "$I2CBUS_ROOT/docs"
e2e_capture "$window" "$I2CBUS_ROOT/docs/screenshot.png"
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
echo "wrote $I2CBUS_ROOT/docs/screenshot.png"
