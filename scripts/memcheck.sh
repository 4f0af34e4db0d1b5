#!/usr/bin/env bash
# Runs the built program on the simulated expander under Xvfb in valgrind's
# memcheck, twice. First it drives it as an operator would: opens the port,
# writes, reads, runs each mode for a while, then, with the running light
# on, closes it with two close requests that reach it together (the close
# button and the title bar's close). Then it ends a second run with SIGTERM
# while the running light runs. Fails on any invalid access or use of
# uninitialised memory, and on any definite leak; the suppressions in
# scripts/valgrind-qt.supp cover only allocations made by Qt, fontconfig and
# the X libraries themselves (see there).
# Usage: scripts/memcheck.sh [BUILD_DIR] [MODE_SECONDS]   (build/test, 3)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
build_dir=$(realpath "${1:-build/test}")
mode_seconds=${2:-3}
suppressions=$I2CBUS_ROOT/scripts/valgrind-qt.supp
other_client=$build_dir/tests/e2e/e2e_other_client
# Everything is some thirty times slower under valgrind.
E2E_BOUND=180
# shellcheck source-path=SCRIPTDIR source=lib/steps.sh
source "$(dirname "$0")/lib/steps.sh"
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$I2CBUS_ROOT/tests/e2e/lib.sh"

# Under valgrind the program lags far behind the pointer; clicks in quick
# succession were seen not to be taken, so they come a second apart.
click() {
  sleep 1
  e2e_click "$@"
}

started_since() { (($(grep -c '^START' "$log") > $1)); }

# cycle_within SECONDS COUNT: whether the event log shows more than COUNT cycles in time.
cycle_within() {
  local deadline=$((SECONDS + $1))
  until started_since "$2"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# switch_mode CONTROL: clicks a mode's check box and waits for its next cycle.
switch_mode() {
  local cycles
  cycles=$(grep -c '^START' "$log" || true)
  click "$window" "$1"
  # Even so a click on a check box is now and then not taken: once the box
  # is checked, a tick runs a cycle within a second or two.
  if ! cycle_within 30 "$cycles"; then
    click "$window" "$1"
  fi
  e2e_poll "a cycle of $1" started_since "$cycles"
}

# start_in_memcheck REPORT: the program in valgrind, started through lib.sh
# as any program is; sets log and window.
start_in_memcheck() {
  rm -f "$1"
  cat >"$e2e_work/memcheck" <<WRAPPER
#!/bin/sh
exec valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
  --show-leak-kinds=definite --track-origins=yes --num-callers=40 --child-silent-after-fork=yes --error-exitcode=97 \
  --suppressions="$suppressions" --gen-suppressions=all --log-file="$1" "$program"
WRAPPER
  chmod +x "$e2e_work/memcheck"
  log=$e2e_work/sim-$(basename "$1").log
  # No session bus: Qt would otherwise try to start one for accessibility, in
  # a child process that is not the program. No shared region: a bench the
  # user has open keeps its own.
  e2e_start_program "$e2e_work/memcheck" I2CBUS_SIM_LOG="$log" I2CBUS_SIM_INPUTS=0x40:0x5A I2CBUS_SIM_SHM= \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$e2e_work/no-session-bus"
  window=$(e2e_wait_window "I2C bus check")
}

# expect_clean_end REPORT
expect_clean_end() {
  e2e_poll "end of the program" e2e_program_ended
  local code=0
  wait "$e2e_program_pid" || code=$?
  e2e_program_pid=
  if ((code != 0)); then
    cat "$1" >&2
    fail "the program under memcheck ended with exit code $code (97: errors or definite leaks); the report is in $1"
  fi
  grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost" "$1"
}

e2e_start_xvfb
program=$(e2e_place_program "$build_dir/bin/i2cbuscheck" "$build_dir/drivers/sim/port.dll")

report=$build_dir/memcheck.log
say "first run in valgrind: each command and mode, then two close requests at once (a few minutes)"
start_in_memcheck "$report"
click "$window" OPEN_COM
e2e_poll "opening of the port" e2e_log_has "$log" "OPENCOM com2:9600,N,8,1"
sleep 1
e2e_type_into "$window" VALUE_FIELD 85
click "$window" WRITE_DATA
e2e_poll "write of 85" e2e_log_has "$log" "WRITE 0x40 0x55 ACK"
click "$window" READ_DATA
e2e_poll "read of the inputs" e2e_log_has "$log" "READ 0x41 0x5A NACK"
for mode in SHIFT_BIT READ_INPUT; do
  switch_mode "$mode"
  sleep "$mode_seconds"
  click "$window" "$mode"
done
switch_mode SHIFT_BIT
# Stopped, the program finds both requests waiting together.
kill -STOP "$e2e_program_pid"
e2e_click "$window" CLOSE_BUTTON
"$other_client" close "$window"
kill -CONT "$e2e_program_pid"
expect_clean_end "$report"

signal_report=$build_dir/memcheck-sigterm.log
say "second run in valgrind, ended by SIGTERM during the running light"
start_in_memcheck "$signal_report"
switch_mode SHIFT_BIT
sleep "$mode_seconds"
kill -s TERM "$e2e_program_pid"
expect_clean_end "$signal_report"
echo "PASS: no invalid access, no definite leak ($report, $signal_report)"
