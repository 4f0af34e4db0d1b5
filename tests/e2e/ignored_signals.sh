#!/usr/bin/env bash
# Started with SIGTERM, SIGHUP or SIGINT ignored (nohup, a background job of
# a script, a service), the program leaves that signal ignored: it neither
# catches it nor ends on it, and works on until it is closed.
# Usage: ignored_signals.sh PROGRAM SIM_DRIVER
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

# signal_bit MASK_NAME SIGNAL: that signal's bit of the program's SigIgn or SigCgt.
signal_bit() {
  local mask number
  mask=$(awk -v name="$1:" '$1 == name { print $2 }' "/proc/$e2e_program_pid/status")
  number=$(kill -l "$2")
  echo $(((0x$mask >> (number - 1)) & 1))
}

e2e_start_xvfb
program=$(e2e_place_program "$1" "$2")
for signal in TERM HUP INT; do
  log=$e2e_work/$signal.log
  e2e_start_program env I2CBUS_SIM_LOG="$log" -- --ignore-signal="$signal" "$program"
  window=$(e2e_wait_window "I2C bus check")
  [[ $(signal_bit SigIgn "$signal") == 1 && $(signal_bit SigCgt "$signal") == 0 ]] ||
    fail "SIG$signal, ignored at start, is caught by the program"
  kill -s "$signal" "$e2e_program_pid"
  e2e_type_into "$window" VALUE_FIELD 85
  e2e_click "$window" WRITE_DATA
  e2e_poll "write of 85 after SIG$signal" e2e_log_has "$log" "WRITE 0x40 0x55 ACK"
  e2e_program_running || fail "SIG$signal, ignored at start, ended the program"
  e2e_click "$window" CLOSE_BUTTON
  e2e_expect_exit_code_zero
done
echo "PASS"
