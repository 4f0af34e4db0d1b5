#!/usr/bin/env bash
# Every program started with descriptor 0, 1 or 2 closed opens /dev/null
# there before anything else, so nothing it says lands in the file that
# would take that number: the shared region, the event log, the X
# connection. Each run is checked against the same run with every descriptor
# open: its event log and its shared region byte for byte (the region with
# the owner's process id and the line change times cleared).
# Usage: closed_descriptors.sh PROGRAM SIM_DRIVER BENCH I2CBUS LAUNCHER REGION_TOOL
set -Eeuo pipefail
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$here/lib.sh"
program_file=$1 driver=$2 bench=$3 i2cbus=$4 launcher=$5 region_tool=$6
object=/dev/shm/${e2e_region#/}
holder_pid=
stop_holder() {
  if [[ -n $holder_pid ]] && kill "$holder_pid" 2>/dev/null; then wait "$holder_pid" || true; fi
  holder_pid=
}
trap 'stop_holder; e2e_cleanup' EXIT
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

# record CASE FD: keeps the log and the region of the run just ended.
record() {
  cp "$e2e_work/sim.log" "$e2e_work/$1-$2.log"
  "$region_tool" dump "$e2e_region" >"$e2e_work/$1-$2.region" || fail "$1, $2 closed: no region"
}

# compare CASE FD [log]: its log and region (or its log alone) are those
# of the run with all open (or of the run named by $reference).
compare() {
  local open=${reference:-open}
  cmp -s "$e2e_work/$1-$open.log" "$e2e_work/$1-$2.log" ||
    fail "$1 with $2 closed: the event log differs: $(diff "$e2e_work/$1-$open.log" "$e2e_work/$1-$2.log" | head -5)"
  [[ -z ${3-} ]] || return 0
  cmp -s "$e2e_work/$1-$open.region" "$e2e_work/$1-$2.region" ||
    fail "$1 with $2 closed: the shared region differs at $(cmp "$e2e_work/$1-$open.region" "$e2e_work/$1-$2.region")"
}

# i2cbus runs its cycles, the region and the log fresh each time; on an
# empty bus it also says "no acknowledge" on stderr.
i2cbus_case() {
  local case=$1 fd=$2 cycles=${3-3} devices=0x40,0x70 status=0
  [[ $case == empty-bus ]] && devices=
  rm -f "$object" "$e2e_work/sim.log"
  "$here/closing.sh" "$fd" env I2CBUS_SIM_SHM="$e2e_region" I2CBUS_SIM_LOG="$e2e_work/sim.log" \
    I2CBUS_SIM_DEVICES="$devices" timeout "$E2E_BOUND" "$i2cbus" light --cycles "$cycles" \
    >"$e2e_work/i2cbus.out" 2>&1 || status=$?
  echo "$status" >"$e2e_work/$case-$fd.status"
  record "$case" "$fd"
}

e2e_start_xvfb
program=$(e2e_place_program "$program_file" "$driver")

# The window while another process holds the region: it says so on stderr
# and works on without it. Its own event log counts, and the held region
# stays as the holder made it.
window_case() {
  local fd=$1
  rm -f "$object" "$e2e_work/sim.log" "$e2e_work/holder.out"
  "$region_tool" hold "$e2e_region" >"$e2e_work/holder.out" &
  holder_pid=$!
  e2e_poll "holder of the region" grep -qsx held "$e2e_work/holder.out"
  "$region_tool" dump "$e2e_region" >"$e2e_work/window-held.region"
  e2e_start_program "$here/closing.sh" I2CBUS_SIM_LOG="$e2e_work/sim.log" -- "$fd" "$program"
  window=$(e2e_wait_window "I2C bus check")
  e2e_type_into "$window" VALUE_FIELD 85
  e2e_click "$window" WRITE_DATA
  e2e_poll "write of 85 ($fd closed)" e2e_log_has "$e2e_work/sim.log" "WRITE 0x40 0x55 ACK"
  e2e_click "$window" CLOSE_BUTTON
  e2e_expect_exit_code_zero
  "$region_tool" dump "$e2e_region" >"$e2e_work/window-$fd.region"
  cmp -s "$e2e_work/window-held.region" "$e2e_work/window-$fd.region" ||
    fail "the window with $fd closed wrote into the held region"
  cp "$e2e_work/sim.log" "$e2e_work/window-$fd.log"
  stop_holder
}

# The launcher: the program and a bench on a fresh region; write 85, close.
launcher_case() {
  local fd=$1
  rm -f "$object" "$e2e_work/sim.log"
  e2e_start_program "$here/closing.sh" I2CBUS_SIM_LOG="$e2e_work/sim.log" -- "$fd" "$launcher"
  window=$(e2e_wait_window "I2C bus check")
  # With no window manager, both open at the top left: the bench goes aside.
  xdotool windowmove "$(e2e_wait_window "I2C bench")" 600 0
  e2e_type_into "$window" VALUE_FIELD 85
  e2e_click "$window" WRITE_DATA
  e2e_poll "write of 85 ($fd closed)" e2e_log_has "$e2e_work/sim.log" "WRITE 0x40 0x55 ACK"
  e2e_click "$window" CLOSE_BUTTON
  e2e_expect_exit_code_zero
  record launcher "$fd"
}

# The bench on a region it refuses: it says so on stderr, shows its window,
# and leaves the region as it was.
bench_case() {
  local fd=$1 before
  rm -f "$object"
  head -c 4096 /dev/urandom >"$object"
  chmod 666 "$object"
  before=$(md5sum <"$object")
  e2e_start_program "$here/closing.sh" -- "$fd" "$bench"
  e2e_wait_window "I2C bench" >/dev/null
  kill "$e2e_program_pid"
  e2e_expect_exit_code $((128 + 15))
  [[ $(md5sum <"$object") == "$before" ]] || fail "the bench with $fd closed wrote into the refused region"
}

for fd in open 0 1 2; do
  for case in light empty-bus; do
    i2cbus_case "$case" "$fd"
    if [[ $fd == open ]]; then
      # With its output closed, i2cbus cannot write its first result and
      # stops after that cycle: the run to compare with is one cycle long.
      i2cbus_case "$case" one-cycle 1
      echo 5 >"$e2e_work/$case-one-cycle.status"
      continue
    fi
    reference=open
    [[ $fd == 1 ]] && reference=one-cycle
    compare "$case" "$fd"
    cmp -s "$e2e_work/$case-$reference.status" "$e2e_work/$case-$fd.status" ||
      fail "i2cbus $case with $fd closed: exit $(<"$e2e_work/$case-$fd.status"), not $(<"$e2e_work/$case-$reference.status")"
    reference=
  done
  window_case "$fd"
  [[ $fd == open ]] || compare window "$fd" log
  launcher_case "$fd"
  [[ $fd == open ]] || compare launcher "$fd"
  bench_case "$fd"
done
echo "PASS"
