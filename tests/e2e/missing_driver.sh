#!/usr/bin/env bash
# With no port.dll beside the program nor on the system's library path, or
# with one that cannot be loaded, the start-up message comes before the main
# window, the loader's reason is written once, and the window then works
# without a driver until it is closed.
# Usage: missing_driver.sh PROGRAM SIM_DRIVER [link-loop]
# link-loop: the port.dll beside the program is a link to itself.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb
program=$(e2e_place_program "$1")
if [[ ${3-} == link-loop ]]; then
  ln -s port.dll "$(dirname "$program")/port.dll"
fi
# A driver in the current folder must not be found: the program never looks there.
mkdir "$e2e_work/current"
cp "$2" "$e2e_work/current/port.dll"
cd "$e2e_work/current"
e2e_start_program "$program"

box=$(e2e_wait_window "Error")
if e2e_window_visible "I2C bus check" >/dev/null; then
  fail "the main window is shown before the message box"
fi
e2e_capture "$box" "$e2e_work/box.png"
text=$(tesseract "$e2e_work/box.png" - 2>/dev/null)
grep -qx "Can not load port.dll" <<<"$text" || fail "the message box reads \"$text\", not \"Can not load port.dll\""

# Keys go to the window under the pointer; Return presses the box's OK button.
xdotool mousemove --window "$box" 10 10 key Return
window=$(e2e_wait_window "I2C bus check")
if e2e_window_visible "Error" >/dev/null; then
  fail "the message box is still shown"
fi
reasons=$(grep -c '^cannot load port.dll: ' "$e2e_work/program.out" || true)
((reasons == 1)) || fail "the loader's reason is written $reasons times, not once"

for button in OPEN_COM WRITE_DATA READ_DATA; do
  e2e_click "$window" "$button"
done
for mode in SHIFT_BIT READ_INPUT; do
  e2e_click "$window" "$mode"
  sleep 0.3 # lets the timer tick a few times
  e2e_click "$window" "$mode"
done
e2e_program_running || fail "the program ended while its controls were used without a driver"

e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
echo "PASS"
