#!/usr/bin/env bash
# The Tab key walks the window's controls in their tab order, passing over
# the frame, the status bar, the unchecked radio button and a disabled
# button: once from the start, and once after "Open COM" has been used
# (which disables it) and "Com1" checked. Which control has the focus is
# read off the screen: after each Tab, the one control that looks other than
# it looks in most of the walk's pictures (its focus frame, its selected
# text) is the focused one.
# Usage: tab_walk.sh PROGRAM SIM_DRIVER
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

# Name, left, top, width and height of every control with a place in the tab
# order. The frame's area holds the radio buttons, so it is left out; were it
# focused, no control would show it.
e2e_form_controls | awk '$6 && $1 != "RadioGroup1" { print $1, $2, $3, $4, $5 }' >"$e2e_work/controls"

e2e_open_window "$1" "$2"
xdotool windowfocus --sync "$window"
# The pointer stays off the window: no hover marks, no hint.
away() { xdotool mousemove 1000 700; }
away

# settled_capture FILE PREVIOUS: the window's picture once the Tab has been
# painted: two pictures in a row alike, and unlike PREVIOUS.
settled_capture() {
  local deadline=$((SECONDS + E2E_BOUND))
  e2e_capture "$window" "$1"
  while :; do
    ((SECONDS < deadline)) || fail "the window did not settle after a Tab"
    sleep 0.1
    e2e_capture "$window" "$e2e_work/again.png"
    if cmp -s "$1" "$e2e_work/again.png" && ! cmp -s "$1" "$2"; then return; fi
    mv "$e2e_work/again.png" "$1"
  done
}

# walk NAME EXPECTED...: presses Tab once per expected control and checks
# that each time exactly that one control shows the focus.
walk() {
  local name=$1 step left top width height
  shift
  e2e_capture "$window" "$e2e_work/$name-0.png"
  for ((step = 1; step <= $#; step++)); do
    xdotool key Tab
    settled_capture "$e2e_work/$name-$step.png" "$e2e_work/$name-$((step - 1)).png"
    local picture=$e2e_work/$name-$step.png crops=()
    while read -r _ left top width height; do
      crops+=("${picture}[${width}x${height}+$left+$top]")
    done <"$e2e_work/controls"
    # One signature of its pixels per control, in the order of the list.
    convert "${crops[@]}" -format '%#\n' info: | paste -d' ' <(cut -d' ' -f1 "$e2e_work/controls") - | sed "s/^/$step /"
  done >"$e2e_work/$name.looks"
  # A control's usual look is the one it has most often in the walk.
  local focused
  focused=$(awk '{ seen[$2 " " $3]++; look[$1 " " $2] = $3; controls[$2]; steps = $1 }
    END {
      for (c in controls) for (s = 1; s <= steps; s++) if (seen[c " " look[s " " c]] > usual[c]) usual[c] = seen[c " " look[s " " c]]
      for (s = 1; s <= steps; s++) {
        line = ""
        for (c in controls) if (seen[c " " look[s " " c]] < usual[c]) line = line (line == "" ? "" : "+") c
        print line == "" ? "(none)" : line
      }
    }' "$e2e_work/$name.looks" | paste -sd' ')
  [[ $focused == "$*" ]] || fail "$name: Tab went through \"$focused\", not \"$*\""
}

# Open COM holds the focus at the start, without a mark until a key is used.
walk from_start ButtonWrite Edit2 RadioCom2 BitBtn1 ComboBox1 ComboBox2 Edit1 ButtonRead CheckBoxCount \
  CheckBoxRead Button1 ButtonWrite Edit2

e2e_click "$window" OPEN_COM
away
e2e_click "$window" COM1
away
walk after_com1 BitBtn1 ComboBox1 ComboBox2 Edit1 ButtonRead CheckBoxCount CheckBoxRead ButtonWrite Edit2 \
  RadioCom1 BitBtn1 ComboBox1

e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
echo "PASS"
