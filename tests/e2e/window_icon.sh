#!/usr/bin/env bash
# The window carries the program's icon for the window manager and the task
# bar (_NET_WM_ICON): one picture of 32 x 32 pixels, the program's XPM pixel
# for pixel.
# Usage: window_icon.sh PROGRAM SIM_DRIVER ICON_XPM
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

e2e_open_window "$1" "$2"

# Width, height, then one ARGB number per pixel, row by row.
xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*=//' | tr -d ' ' | tr ',' '\n' \
  >"$e2e_work/shown" || true
[[ $(head -2 "$e2e_work/shown" | paste -sd' ') == "32 32" ]] ||
  fail "the window's icon is not one picture of 32 x 32 pixels: $(head -c 200 "$e2e_work/shown" | paste -sd' ')"
# Fully transparent pixels carry no colour.
convert "$3" -depth 8 rgba:- | od -An -v -tu1 -w4 |
  awk '{ printf "%.0f\n", $4 == 0 ? 0 : $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }' >"$e2e_work/expected"
tail -n +3 "$e2e_work/shown" | cmp -s - "$e2e_work/expected" || fail "the window's icon is not the program's icon"

e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
echo "PASS"
