#!/usr/bin/env bash
# Takes docs/bench.png: the program and the bench side by side under Xvfb
# while the running light runs. Builds nothing.
# Usage: bench/screenshot.sh [BUILD_DIR]   (default build/test: it needs a test tool)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/test}")
for tool in bin/i2cbuscheck bin/i2cbench bin/port.dll tests/bench/bus_state_probe; do
  [[ -e $build/$tool ]] || { echo "no $build/$tool; build first" >&2; exit 1; }
done
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=../tests/bench/bench_lib.sh
source "$root/tests/bench/bench_lib.sh"

e2e_start_xvfb
bench_start "$build/bin/i2cbench"
bench=$(e2e_wait_window "I2C bench")
bench_start_program "$build/bin/i2cbuscheck" "$build/bin/port.dll"
window=$(e2e_wait_window "I2C bus check")
# No window manager: the windows go where they are put.
eval "$(xdotool getwindowgeometry --shell "$window")"
program_width=$WIDTH program_height=$HEIGHT
xdotool windowmove --sync "$window" 0 0
xdotool windowmove --sync "$bench" $((program_width + 8)) 0

e2e_click "$window" SHIFT_BIT
xdotool mousemove 0 767
has_walked() {
  "$build/tests/bench/bus_state_probe" "$bench_region" | grep -Eq '^written 0x40:.* 1 2 4 8 16 32 64 128( |$)'
}
e2e_poll "a whole walk of the running light" has_walked

eval "$(xdotool getwindowgeometry --shell "$bench")"
mkdir -p "$root/docs"
import -window root -crop "$((program_width + 8 + WIDTH))x$((HEIGHT > program_height ? HEIGHT : program_height))+0+0" +repage \
  "$root/docs/bench.png"
e2e_click "$window" SHIFT_BIT
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
echo "wrote $root/docs/bench.png"
