#!/usr/bin/env bash
# The session ends while a message box waits for the operator: SIGTERM,
# SIGHUP or SIGINT closes the box, and the program ends with exit code 0
# (with the box still open, it could not end).
# The box is the start-up message of a missing driver (before the loop
# runs) or the one of a value out of range (while it runs).
# Usage: signal_closes_box.sh PROGRAM SIM_DRIVER
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
with_driver=$(e2e_place_program "$1" "$2")
without_driver=$e2e_work/alone/$(basename "$1")
mkdir -p "$(dirname "$without_driver")"
cp "$1" "$without_driver"

for signal in TERM HUP INT; do
  e2e_start_program "$without_driver"
  e2e_wait_window "Error" >/dev/null
  kill -s "$signal" "$e2e_program_pid"
  e2e_expect_exit_code_zero

  e2e_start_program "$with_driver"
  window=$(e2e_wait_window "I2C bus check")
  e2e_type_into "$window" VALUE_FIELD 256
  e2e_click "$window" WRITE_DATA
  e2e_wait_window "Data is to big" >/dev/null
  kill -s "$signal" "$e2e_program_pid"
  e2e_expect_exit_code_zero
done
echo "PASS"
