#!/usr/bin/env bash
# Tests the window on Win32 controls under wine64 on a private X server, in a
# wine prefix of its own: the desktop's window tests built for Windows (the
# line calls call for call, the trace, the boxes' texts, the modes, closing)
# with the keyboard's and the session's end; each control's rectangle within
# 2 px of the desktop window's; the program itself started, shown and ended
# by the end of the session.
# Usage: tests/windows/window.sh X64_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail
# A first window under wine starts wine's desktop process too.
export E2E_BOUND=60
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=../../scripts/lib/wine_prefix.sh
source "$(dirname "$0")/../../scripts/lib/wine_prefix.sh"
x64=$(realpath "$1")
linux=$(realpath "$2")

WINEPREFIX=$e2e_work/wine
export WINEPREFIX WINEDEBUG=-all
trap 'wineserver -k >/dev/null 2>&1 || true; e2e_cleanup' EXIT
start=$SECONDS
# Before the prefix is made: wine's desktop process, started then, shows the
# windows of all that come later.
e2e_start_xvfb
make_unmanaged_wine_prefix

suites=$x64/tests/windows/window
for suite in window_suite session_end_suite; do
  wine "$suites/$suite.exe" --gtest_brief=1 >"$e2e_work/$suite.log" 2>&1 || {
    cat "$e2e_work/$suite.log" >&2
    fail "$suite"
  }
  echo "ok: $suite: $(grep -o '[0-9]* tests* from [0-9]* test suites* ran. ([0-9]* ms' "$e2e_work/$suite.log" | head -1) total), all passed"
done

# The rectangles, as the page's test compares them: a label sizes itself to
# its caption in its font, so only its corner is held to the desktop's.
(cd "$linux/tests/desktop_window_layout" && QT_QPA_PLATFORM=offscreen ./desktop_window_layout "$e2e_work/desktop.png") \
  >"$e2e_work/desktop.json" 2>/dev/null || true
wine "$suites/window_layout.exe" | tr -d '\r' >"$e2e_work/windows.json"
python3 - "$e2e_work/desktop.json" "$e2e_work/windows.json" <<'CHECK' || fail "the window's rectangles differ from the desktop's"
import json, sys
desktop, windows = (json.load(open(path)) for path in sys.argv[1:])
wrong = []
for name, rectangle in desktop.items():
    held = 2 if name.startswith("Label") else 4
    if name not in windows or any(abs(a - b) > 2 for a, b in zip(windows[name][:held], rectangle[:held])):
        wrong.append(f"{name}: Windows {windows.get(name)}, desktop {rectangle}")
if wrong or set(windows) != set(desktop):
    sys.exit("\n".join(wrong + [f"controls: Windows {sorted(windows)}, desktop {sorted(desktop)}"]))
CHECK
echo "ok: each of the $(grep -o '"[A-Za-z0-9]*":' "$e2e_work/desktop.json" | wc -l) controls within 2 px of the desktop's"

# The program on the simulated expander: its window shows; the end of the
# session ends it with status 0.
cp "$x64/bin/i2cbuscheck.exe" "$x64/bin/port.dll" "$e2e_work/"
wine "$e2e_work/i2cbuscheck.exe" >/dev/null 2>&1 &
program=$!
window_shown() { xdotool search --onlyvisible --name '^I2C bus check$' >/dev/null; }
e2e_poll "the window" window_shown
wineboot --end-session >/dev/null 2>&1
status=0
wait "$program" || status=$?
((status == 0)) || fail "the end of the session: the program ended with status $status"
echo "ok: the program shows its window and ends with status 0 at the session's end"
echo "the window's part took $((SECONDS - start)) s from a fresh prefix"
echo "PASS"
