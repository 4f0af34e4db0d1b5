#!/usr/bin/env bash
# A value text with markup and a character reference in it: the error box
# that rejects it shows the text as typed, read off the screen.
# Usage: markup_shown_literally.sh PROGRAM SIM_DRIVER
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

e2e_open_window "$1" "$2"

typed='<b>7</b>&lt;'
e2e_type_into "$window" VALUE_FIELD "$typed"
e2e_click "$window" WRITE_DATA
# The error box's caption is the application title: the executable's name.
box=$(e2e_wait_window "$(basename "$program")")
e2e_capture "$box" "$e2e_work/box.png"
# Enlarged, the small dialog font reads reliably.
convert "$e2e_work/box.png" -resize 300% "$e2e_work/box-large.png"
text=$(tesseract "$e2e_work/box-large.png" - 2>/dev/null)
grep -qF "'$typed' ist kein" <<<"$text" || fail "the error box reads \"$text\", not the value text as typed"

xdotool mousemove --window "$box" 10 10 key Return
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
echo "PASS"
