#!/usr/bin/env bash
# A shared region that was there before the program, in a shape no driver
# makes (open to others, another user's, another size): the program says so
# in one line on stderr and works on without it, the bench refuses it in one
# line too, and neither writes into it.
# Usage: refused_region.sh PROGRAM SIM_DRIVER BENCH
set -euo pipefail
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=bench_lib.sh
source "$here/bench_lib.sh"

e2e_start_xvfb
program=$(e2e_place_program "$1" "$2")
object=/dev/shm/${bench_region#/}

# A region as the driver makes it, the model for every case.
e2e_start_program "$program"
window=$(e2e_wait_window "I2C bus check")
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
cp "$object" "$e2e_work/made"
size=$(stat -c %s "$object")

# expect_refused CASE REASON BENCH: the program and the bench, each on the
# object as it is now, refuse it for REASON.
expect_refused() {
  local log=$e2e_work/sim-$1.log reason=$2 before
  before=$(stat -c '%a %u %s' "$object") && before+=" $(md5sum <"$object")"
  e2e_start_program "$program" I2CBUS_SIM_LOG="$log"
  window=$(e2e_wait_window "I2C bus check")
  e2e_type_into "$window" VALUE_FIELD 85
  e2e_click "$window" WRITE_DATA
  e2e_poll "write of 85 without the region ($1)" e2e_log_has "$log" "ADDRESS 0x40 W ACK" "WRITE 0x40 0x55 ACK"

  bench_start "$3"
  bench_refused() { grep -qF "i2cbench: Refused the shared region I2CBUS_SIM_SHM=\"$bench_region\": $reason" "$e2e_work/bench.out"; }
  e2e_poll "the bench's refusal ($1)" bench_refused
  e2e_click "$window" CLOSE_BUTTON
  e2e_expect_exit_code_zero
  bench_stop

  local said
  said=$(grep -c . "$e2e_work/program.out" || true)
  if [[ $said != 1 ]] || ! grep -qxF "i2csim: no shared state I2CBUS_SIM_SHM=\"$bench_region\": $reason" "$e2e_work/program.out"; then
    fail "the program did not refuse $1 in one line"
  fi
  said=$(grep -c . "$e2e_work/bench.out" || true)
  [[ $said == 1 ]] || fail "the bench said $said lines for $1: $(<"$e2e_work/bench.out")"
  local after
  after=$(stat -c '%a %u %s' "$object") && after+=" $(md5sum <"$object")"
  [[ $after == "$before" ]] || fail "the region of $1 was changed: $before -> $after"
}

# refused_after CASE REASON COMMAND...: the model, changed by COMMAND, is refused.
refused_after() {
  local case=$1 reason=$2
  shift 2
  cp "$e2e_work/made" "$object"
  chmod 600 "$object"
  "$@"
  expect_refused "$case" "$reason" "$bench"
}
bench=$3

refused_after open-to-everyone "open to other users (mode 0666, wanted 0600)" chmod 666 "$object"
refused_after too-small "100 bytes, not the region's $size" truncate -s 100 "$object"
if ((EUID == 0)); then
  nobody=$(id -u nobody)
  refused_after another-users "belongs to user $nobody, not to this one (0)" chown nobody "$object"
else
  echo "not root: the case of another user's region is left out"
fi
echo "PASS"
