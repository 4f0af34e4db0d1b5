#!/usr/bin/env bash
# The program reads no command line, and neither does Qt under it: Qt's own
# option for another platform, which would end the program at once, changes
# nothing. The window opens and works as usual and ends with exit code 0.
# Usage: command_line_ignored.sh PROGRAM SIM_DRIVER
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

log=$e2e_work/sim.log
e2e_open_window "$1" "$2" I2CBUS_SIM_LOG="$log" -- -platform nosuchplatform

e2e_click "$window" OPEN_COM
e2e_poll "opening of COM2 in the event log" e2e_log_has "$log" "OPENCOM com2:9600,N,8,1"
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
echo "PASS"
