#!/usr/bin/env bash
# The window's close request (what its close box sends) ends the program with
# exit code 0 and unloads the line driver, though no port was ever opened.
# The serial driver is used because it can be unloaded.
# Usage: close_request_unloads_driver.sh PROGRAM SERIAL_DRIVER OTHER_CLIENT
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
program=$(e2e_place_program "$1" "$2")
# The dynamic loader's own account tells a real unloading from the end of the process.
e2e_start_program "$program" LD_DEBUG=files LD_DEBUG_OUTPUT="$e2e_work/loader"
window=$(e2e_wait_window "I2C bus check")

"$3" close "$window" || fail "could not send the close request"
e2e_expect_exit_code_zero
grep -qE "file=$(dirname "$program")/port\.dll \[0\];[[:space:]]+destroying link map" "$e2e_work"/loader.* ||
  fail "port.dll was not unloaded before the program ended"
echo "PASS"
