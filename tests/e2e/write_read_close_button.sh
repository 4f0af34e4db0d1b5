#!/usr/bin/env bash
# On the simulated expander: open the port, write a typed value, read the
# inputs, then end with the close button.
# Usage: write_read_close_button.sh PROGRAM SIM_DRIVER
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
program=$(e2e_place_program "$1" "$2")
log=$e2e_work/sim.log
# The outside pulls some inputs low, so the read byte differs from idle levels.
e2e_start_program "$program" I2CBUS_SIM_LOG="$log" I2CBUS_SIM_INPUTS=0x40:0x5A
window=$(e2e_wait_window "I2C bus check")

[[ -f $log ]] || fail "the simulated driver was not loaded: no event log"
[[ ! -s $log ]] || fail "line-driver events before any click: $(<"$log")"

e2e_click "$window" OPEN_COM
e2e_poll "opening of COM2 in the event log" e2e_log_has "$log" "OPENCOM com2:9600,N,8,1"

e2e_type_into "$window" VALUE_FIELD 85
e2e_click "$window" WRITE_DATA
e2e_poll "write of 85 to 0x40 in the event log" e2e_log_has "$log" \
  "OPENCOM com2:9600,N,8,1" "START" "ADDRESS 0x40 W ACK" "WRITE 0x40 0x55 ACK"

e2e_click "$window" READ_DATA
# The read command writes 255 first, so the pins show what the outside pulls.
e2e_poll "read of 0x40 in the event log" e2e_log_has "$log" \
  "WRITE 0x40 0x55 ACK" "START" "ADDRESS 0x40 W ACK" "WRITE 0x40 0xFF ACK" \
  "START" "ADDRESS 0x41 R ACK" "READ 0x41 0x5A NACK"
opened=$(grep -c '^OPENCOM' "$log")
((opened == 1)) || fail "the port was opened $opened times"

e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
echo "PASS"
