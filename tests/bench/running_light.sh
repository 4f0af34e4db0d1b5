#!/usr/bin/env bash
# The program's running light on the simulated expander, with the bench
# watching: the driver's shared region shows the written bytes walk
# 1, 2, 4 ... 128 and the latch follow them; the next program on the region
# starts with none of them.
# Usage: running_light.sh PROGRAM SIM_DRIVER BENCH PROBE
set -euo pipefail
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=bench_lib.sh
source "$here/bench_lib.sh"
probe=$4

e2e_start_xvfb
bench_start "$3"
bench_window=$(e2e_wait_window "I2C bench")
# The bench waits for a region that no driver has made yet.
[[ ! -e /dev/shm/${bench_region#/} ]] || fail "region $bench_region is there before the program"
bench_start_program "$1" "$2"
window=$(e2e_wait_window "I2C bus check")
region_made() { "$probe" "$bench_region" >/dev/null; }
e2e_poll "shared region of the driver" region_made

"$probe" "$bench_region" >"$e2e_work/idle.txt"
grep -q "^owner $e2e_program_pid\$" "$e2e_work/idle.txt" || fail "not owned by the program: $(<"$e2e_work/idle.txt")"
grep -q '^starts 0$' "$e2e_work/idle.txt" || fail "cycles before any click: $(<"$e2e_work/idle.txt")"

e2e_click "$window" SHIFT_BIT

# The ring keeps the last few dozen cycles; a whole walk must be among them.
walked() {
  "$probe" "$bench_region" >"$e2e_work/state.txt" &&
    grep -Eq '^written 0x40:.* 1 2 4 8 16 32 64 128( |$)' "$e2e_work/state.txt"
}
e2e_poll "walk of 1, 2, 4 ... 128 in the written bytes" walked
latch=$(sed -n 's/^device 0x40 latch \([0-9]*\) .*/\1/p' "$e2e_work/state.txt")
case $latch in
  1 | 2 | 4 | 8 | 16 | 32 | 64 | 128) ;;
  *) fail "latch of 0x40 is \"$latch\", no single bit: $(<"$e2e_work/state.txt")" ;;
esac
grep -q '^device 0x70 latch 255 ' "$e2e_work/state.txt" || fail "0x70 was written: $(<"$e2e_work/state.txt")"

# The bench removes the device its list shows first, 0x40, while the light
# runs, and adds it again. A click on its status line gives it the keys.
state_has() { "$probe" "$bench_region" >"$e2e_work/state.txt" && grep -Eq "$1" "$e2e_work/state.txt"; }
state_lacks() { "$probe" "$bench_region" >"$e2e_work/state.txt" && ! grep -Eq "$1" "$e2e_work/state.txt"; }
xdotool mousemove --window "$bench_window" 20 20 click 1
xdotool key alt+r
e2e_poll "removal of 0x40 by the bench" state_lacks '^device 0x40 '
xdotool key alt+a
e2e_poll "0x40 back on the bus" state_has '^device 0x40 '
e2e_poll "running light on the new device" state_has '^device 0x40 latch (1|2|4|8|16|32|64|128) '

e2e_click "$window" SHIFT_BIT
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
kill -0 "$bench_pid" 2>/dev/null || fail "the bench ended: $(<"$e2e_work/bench.out")"
e2e_window_visible "I2C bench" >/dev/null || fail "the bench window is gone"
"$probe" "$bench_region" | grep -q '^owner 0$' || fail "the program's driver did not give the region up"

# The next program takes the region over: the cycles of the first are not its.
bench_start_program "$1" "$2"
window=$(e2e_wait_window "I2C bus check")
e2e_poll "the next program on the region" state_has "^owner $e2e_program_pid\$"
grep -q '^starts 0$' "$e2e_work/state.txt" || fail "the first program's cycles counted: $(<"$e2e_work/state.txt")"
! grep -q '^written' "$e2e_work/state.txt" || fail "the first program's cycles shown: $(<"$e2e_work/state.txt")"
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
echo "PASS"
