#!/usr/bin/env bash
# Close requests while the running light runs: two that reach the program
# before its loop ends (two from the window manager; the close button and
# then the title bar's close), and another X client destroying the window,
# which leaves the operator nothing to close. The program is stopped while
# they are sent, so that they wait for it together, as when a bus cycle keeps
# the loop busy. Each time the close handler runs once: the line driver is
# released once, and the program ends with exit code 0.
# Usage: close_requests_release_once.sh PROGRAM SIM_DRIVER OTHER_CLIENT RELEASE_SHIM
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

other_client=$3
e2e_start_xvfb
program=$(e2e_place_program "$1" "$2")

close_twice_by_the_window_manager() {
  "$other_client" close "$1"
  "$other_client" close "$1"
}
close_button_then_title_bar() {
  e2e_click "$1" CLOSE_BUTTON
  "$other_client" close "$1"
}
destroyed_by_another_client() { "$other_client" destroy "$1"; }

for closing in close_twice_by_the_window_manager close_button_then_title_bar destroyed_by_another_client; do
  calls=$e2e_work/$closing.calls log=$e2e_work/$closing.log
  e2e_start_program "$program" LD_PRELOAD="$4" E2E_DRIVER_CALLS="$calls" I2CBUS_SIM_LOG="$log"
  window=$(e2e_wait_window "I2C bus check")
  e2e_click "$window" SHIFT_BIT
  e2e_poll "running light in the event log" e2e_log_has "$log" "WRITE 0x40 0x02 ACK"
  kill -STOP "$e2e_program_pid"
  $closing "$window" || fail "$closing: could not send the close requests"
  kill -CONT "$e2e_program_pid"
  e2e_expect_exit_code_zero
  [[ $(<"$calls") == $'load\nrelease' ]] ||
    fail "$closing: the driver was loaded and released as: $(paste -sd' ' "$calls")"
done
echo "PASS"
