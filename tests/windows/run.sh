#!/usr/bin/env bash
# Tests the Windows builds: the export and import tables of both; under
# wine64, in a wine prefix of its own, the portable GoogleTest suites, and
# i2cbus.exe against the Linux i2cbus (exit status, output, the line calls on
# the recording driver, the simulated driver's event log and waveform),
# closed outputs, Ctrl+C, and the serial driver without its port and on a
# pseudo-terminal. The 32-bit build is only looked at: this machine cannot
# run 32-bit code.
# Usage: tests/windows/run.sh X64_BUILD_DIR X86_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
x64=$(realpath "$1")
x86=$(realpath "$2")
linux=$(realpath "$3")

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# The export and import tables. Every library and program needs only what
# Windows itself has: the MinGW runtime is linked in; only the window uses
# the system's windows, drawing and common controls. A line driver exports
# the four functions under their plain names; in the 32-bit build its
# symbols show that they are __stdcall, as the contract says.
system_libraries='^(kernel32|msvcrt|winmm)\.dll$'
window_libraries='^(kernel32|msvcrt|winmm|user32|gdi32|comctl32)\.dll$'
check_tables() {
  local objdump=$1 build=$2 file files imports exports symbols allowed failed=$failures
  # The 32-bit build has no test drivers.
  shopt -s nullglob
  files=("$build"/tests/windows/drivers/*/port.dll)
  shopt -u nullglob
  for file in "$build"/bin/i2cbuscheck.exe "$build"/bin/i2cbus.exe "$build"/bin/port.dll "$build"/drivers/*/port.dll \
    "${files[@]}"; do
    imports=$("$objdump" -p "$file" | sed -n 's/^\tDLL Name: //p')
    [[ -n $imports ]] || fail "$file imports nothing"
    allowed=$system_libraries
    [[ $file != */i2cbuscheck.exe ]] || allowed=$window_libraries
    while read -r library; do
      [[ ${library,,} =~ $allowed ]] || fail "$file imports $library"
    done <<<"$imports"
    [[ $file == *.dll ]] || continue
    exports=$("$objdump" -p "$file" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\t\[ *[0-9]*\] //p')
    for name in OPENCOM DTR RTS DSR; do
      grep -qx "$name" <<<"$exports" || fail "$file does not export $name under its plain name: ${exports//$'\n'/ }"
    done
    [[ $objdump == i686-* ]] || continue
    symbols=$(i686-w64-mingw32-nm "$file")
    for symbol in _OPENCOM@4 _DTR@4 _RTS@4 _DSR@0; do
      grep -q " T $symbol\$" <<<"$symbols" || fail "$file: $symbol is not __stdcall"
    done
  done
  ((failures > failed)) || pass "export and import tables of $build"
}
check_tables x86_64-w64-mingw32-objdump "$x64"
check_tables i686-w64-mingw32-objdump "$x86"

WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all
terminal_holder=
finish() {
  [[ -z $terminal_holder ]] || kill "$terminal_holder" 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap finish EXIT
start=$SECONDS
# The server stays for the whole run instead of starting anew for each
# program; the first start makes the prefix.
# Its messages at the end are no test's.
wineserver -p >/dev/null 2>&1
wineboot -i >/dev/null 2>&1
pass "wine prefix made in $((SECONDS - start)) s"

for suite in "$x64"/tests/windows/suites/*.exe; do
  if wine "$suite" --gtest_brief=1 >"$WINEPREFIX/suite.log" 2>&1; then
    pass "$(basename "$suite"): $(grep -o '[0-9]* tests* from [0-9]* test suites*' "$WINEPREFIX/suite.log" | head -1) passed"
  else
    fail "$(basename "$suite")"
    cat "$WINEPREFIX/suite.log" >&2
  fi
done

# A Unix path as the Windows programs see it, on wine's drive Z:.
windows_path() { echo "Z:${1//\//\\}"; }

# Both missing (no driver loaded) or both alike.
same() { [[ ! -e $1 && ! -e $2 ]] || cmp -s "$1" "$2"; }
# A waveform capture without its times.
untimed() { [[ ! -e $1 ]] || grep -v -e '^#' -e "^[$]comment" "$1"; }

# One case on both programs: the same exit status (and the one expected), the
# same output with the Windows line ends taken out, on the recording driver
# the same line calls, and on the simulated one the same event log and the
# same waveform but for its times. ENV is a list of VARIABLE=VALUE.
# compare EXPECTED_STATUS DRIVER(sim|recorder) "ENV" ARGUMENT...
compare() {
  local expected=$1 driver=$2 environment=$3 linux_status=0 windows_status=0 name
  shift 3
  name="$environment i2cbus $*"
  local linux_log=$WINEPREFIX/linux.log windows_log=$WINEPREFIX/windows.log
  local linux_vcd=$WINEPREFIX/linux.vcd windows_vcd=$WINEPREFIX/windows.vcd
  rm -f "$linux_log" "$windows_log" "$linux_vcd" "$windows_vcd"
  local linux_driver=() windows_driver=()
  if [[ $driver == recorder ]]; then
    linux_driver=(--driver "$linux/tests/i2cbus/drivers/logging_recorder/port.dll")
    windows_driver=(--driver "$(windows_path "$x64/tests/windows/drivers/logging_recorder/port.dll")")
  fi
  # shellcheck disable=SC2086
  env I2CBUS_SIM_SHM= I2CBUS_RECORDER_LOG="$linux_log" I2CBUS_SIM_LOG="$linux_log" I2CBUS_SIM_VCD="$linux_vcd" \
    $environment \
    "$linux/bin/i2cbus" "${linux_driver[@]}" "$@" >"$WINEPREFIX/linux.out" 2>/dev/null || linux_status=$?
  # shellcheck disable=SC2086
  env I2CBUS_RECORDER_LOG="$(windows_path "$windows_log")" I2CBUS_SIM_LOG="$(windows_path "$windows_log")" \
    I2CBUS_SIM_VCD="$(windows_path "$windows_vcd")" $environment \
    wine "$x64/bin/i2cbus.exe" "${windows_driver[@]}" "$@" >"$WINEPREFIX/windows.out" 2>/dev/null || windows_status=$?
  tr -d '\r' <"$WINEPREFIX/windows.out" >"$WINEPREFIX/windows.text"
  [[ ! -e $windows_log ]] || sed -i 's/\r$//' "$windows_log"
  if ((linux_status != expected || windows_status != expected)); then
    fail "$name: exit $windows_status on Windows, $linux_status on Linux, $expected expected"
  elif ! cmp -s "$WINEPREFIX/linux.out" "$WINEPREFIX/windows.text"; then
    fail "$name: the output differs"
    diff "$WINEPREFIX/linux.out" "$WINEPREFIX/windows.text" >&2 || true
  elif ! same "$linux_log" "$windows_log"; then
    fail "$name: the $([[ $driver == recorder ]] && echo 'line calls' || echo 'event logs') differ"
    diff "$linux_log" "$windows_log" >&2 || true
  elif [[ $driver == sim ]] && ! cmp -s <(untimed "$linux_vcd") <(untimed "$windows_vcd"); then
    fail "$name: the waveforms differ"
  else
    pass "$name: exit $expected, the same output and $([[ $driver == recorder ]] && echo 'line calls' || echo 'event log and waveform')"
  fi
}

compare 0 sim "" scan
compare 1 sim "I2CBUS_SIM_DEVICES=" scan
compare 0 sim "" --trace write 0x40 85
compare 0 sim "I2CBUS_SIM_INPUTS=0x70:0x0F" --json read 0x70 --release
compare 1 sim "" write 0x42 1
compare 0 sim "" light --cycles 3
compare 0 sim "" poll 0x70 --cycles 2
compare 2 sim "" write 0x40 256
compare 2 sim "" read
compare 2 sim "" --frobnicate scan
compare 0 recorder "I2CBUS_RECORDER_DSR=1,0" --trace write 0x40 85
compare 0 recorder "I2CBUS_RECORDER_DSR=1,0" --port com1 read 0x4E --release
compare 1 recorder "I2CBUS_RECORDER_DSR=1" write 0x70 3
compare 0 recorder "I2CBUS_RECORDER_DSR=1,0,1,0,1,1,0,0,1,0,0" --json read 0x40
compare 4 recorder "I2CBUS_RECORDER_DSR=1,0,7,0" read 0x40
compare 3 recorder "I2CBUS_RECORDER_OPENCOM=0" write 0x40 1
compare 0 recorder "I2CBUS_RECORDER_DSR=1,0" scan
compare 6 recorder "I2CBUS_RECORDER_DSR=0" scan

# A closed pipe ends the command after that cycle, with status 5.
status=0
wine "$x64/bin/i2cbus.exe" poll 0x40 2>"$WINEPREFIX/pipe.err" | head -1 >/dev/null || status=${PIPESTATUS[0]}
if ((status == 5)) && grep -q "^i2cbus: cannot write to standard output" "$WINEPREFIX/pipe.err"; then
  pass "a closed pipe: exit 5"
else
  fail "a closed pipe: exit $status, $(cat "$WINEPREFIX/pipe.err")"
fi

# Started with standard output closed, as on Linux: the guard gives it the
# null device, and the first write fails with status 5.
status=0
wine "$x64/bin/i2cbus.exe" scan >&- 2>"$WINEPREFIX/closed.err" || status=$?
if ((status == 5)) && grep -q "^i2cbus: cannot write to standard output" "$WINEPREFIX/closed.err"; then
  pass "standard output closed: exit 5"
else
  fail "standard output closed: exit $status, $(cat "$WINEPREFIX/closed.err")"
fi

# Ctrl+C (wine turns SIGINT into it) ends a running light after the cycle
# under way, with the usual status and every line whole.
wine "$x64/bin/i2cbus.exe" light >"$WINEPREFIX/light.out" 2>&1 &
light=$!
until [[ -s $WINEPREFIX/light.out ]]; do sleep 0.1; done
kill -INT "$light"
status=0
wait "$light" || status=$?
last=$(tail -1 "$WINEPREFIX/light.out" | tr -d '\r')
if ((status == 0)) && [[ $last =~ ^0x40\ write\ [0-9]+\ \(0x[0-9A-F]{2}\):\ address\ ACK,\ data\ ACK$ ]]; then
  pass "Ctrl+C ends light after its cycle: exit 0, its last line \"$last\""
else
  fail "Ctrl+C: exit $status, last line \"$last\""
fi

# A second Ctrl+C while the first waits behind a driver call that never
# returns ends it at once, with the status of a program Ctrl+C ended
# (0xC000013A, of which a shell sees the low byte).
rm -f "$WINEPREFIX/hang.log"
I2CBUS_RECORDER_LOG="$(windows_path "$WINEPREFIX/hang.log")" I2CBUS_RECORDER_OPENCOM=hang \
  wine "$x64/bin/i2cbus.exe" --driver "$(windows_path "$x64/tests/windows/drivers/logging_recorder/port.dll")" \
  write 0x40 1 >/dev/null 2>&1 &
hanging=$!
until [[ -s $WINEPREFIX/hang.log ]]; do sleep 0.1; done
kill -INT "$hanging"
sleep 1
kill -INT "$hanging"
status=0
wait "$hanging" || status=$?
if ((status == 0x3A)); then
  pass "a second Ctrl+C ends it at once: exit 0xC000013A"
else
  fail "a second Ctrl+C: exit $status"
fi

# The serial driver on a port that is not there (wine's COM2 is /dev/ttyS1):
# OPENCOM fails with the system's reason, and i2cbus sends nothing.
status=0
wine "$x64/bin/i2cbus.exe" --driver "$(windows_path "$x64/drivers/serial/port.dll")" --port com2 scan \
  >"$WINEPREFIX/serial.out" 2>"$WINEPREFIX/serial.err" || status=$?
if [[ -e /dev/ttyS1 ]]; then
  echo "skipped: the serial driver without the port, since this machine has /dev/ttyS1"
elif ((status == 3)) && [[ ! -s $WINEPREFIX/serial.out ]] &&
  grep -q '^port.dll: \\\\.\\COM2: cannot open: .' "$WINEPREFIX/serial.err"; then
  pass "the serial driver without the port: exit 3, $(head -1 "$WINEPREFIX/serial.err" | tr -d '\r')"
else
  fail "the serial driver without the port: exit $status, $(cat "$WINEPREFIX/serial.err")"
fi

# The serial driver on a pseudo-terminal, whose modem lines a shim preloaded
# into wine keeps: each line change is one EscapeCommFunction, which wine
# makes a TIOCMGET and a TIOCMSET, and each DSR reading one
# GetCommModemStatus, a TIOCMGET alone. Its calls after the port's set-up
# are the Linux i2cbus's on the recording driver, DSR high with the bus
# idle, then low.
cc -shared -fPIC -O1 -Wall -Wextra -o "$WINEPREFIX/modem_lines_shim.so" tests/windows/modem_lines_shim.c -ldl
python3 -c 'import os, sys, time
master, terminal = os.openpty()
print(os.ttyname(terminal), flush=True)
time.sleep(600)' >"$WINEPREFIX/pty" &
terminal_holder=$!
until [[ -s $WINEPREFIX/pty ]]; do sleep 0.1; done
ln -sfn "$(cat "$WINEPREFIX/pty")" "$WINEPREFIX/dosdevices/com2"
# The calls as the lines stand after each ("DTR=1 RTS=0") or "DSR".
shim_calls() {
  awk '/^get$/ { if (pending) print "DSR"; pending = 1; next }
       /^set / { print substr($0, 5); pending = 0 }
       END { if (pending) print "DSR" }' "$1"
}
recorder_calls() {
  awk 'BEGIN { dtr = 1; rts = 1 }
       /^DTR\(/ { dtr = substr($0, 5, 1); print "DTR=" dtr " RTS=" rts }
       /^RTS\(/ { rts = substr($0, 5, 1); print "DTR=" dtr " RTS=" rts }
       /^DSR\(\)/ { print "DSR" }' "$1"
}
for command in "write 0x40 85" "read 0x4E --release" "scan"; do
  rm -f "$WINEPREFIX/recorder.log" "$WINEPREFIX/modem.log"
  # shellcheck disable=SC2086
  I2CBUS_RECORDER_LOG="$WINEPREFIX/recorder.log" I2CBUS_RECORDER_DSR=1,0 "$linux/bin/i2cbus" \
    --driver "$linux/tests/i2cbus/drivers/logging_recorder/port.dll" $command >"$WINEPREFIX/linux.out" || true
  status=0
  # shellcheck disable=SC2086
  MODEM_LINES_LOG="$WINEPREFIX/modem.log" LD_PRELOAD="$WINEPREFIX/modem_lines_shim.so" \
    wine "$x64/bin/i2cbus.exe" --driver "$(windows_path "$x64/drivers/serial/port.dll")" $command \
    2>"$WINEPREFIX/serial.err" | tr -d '\r' >"$WINEPREFIX/windows.out" || status=$?
  recorder_calls "$WINEPREFIX/recorder.log" >"$WINEPREFIX/expected.calls"
  calls=$(wc -l <"$WINEPREFIX/expected.calls")
  shim_calls "$WINEPREFIX/modem.log" >"$WINEPREFIX/shim.calls"
  set_up=$(($(wc -l <"$WINEPREFIX/shim.calls") - calls))
  if ((status != 0)) || ! cmp -s "$WINEPREFIX/linux.out" "$WINEPREFIX/windows.out"; then
    fail "serial i2cbus $command on a pseudo-terminal: exit $status, $(cat "$WINEPREFIX/serial.err")"
  elif ((set_up < 0 || set_up > 3)) ||
    ! cmp -s "$WINEPREFIX/expected.calls" <(tail -n "$calls" "$WINEPREFIX/shim.calls"); then
    fail "serial i2cbus $command: the modem-line calls differ from the recording driver's"
    diff "$WINEPREFIX/expected.calls" "$WINEPREFIX/shim.calls" >&2 || true
  else
    pass "serial i2cbus $command on a pseudo-terminal: the same output, $calls modem-line calls as expected"
  fi
done
echo "the wine part took $((SECONDS - start)) s from a fresh prefix"
((failures == 0)) || {
  echo "$failures Windows checks failed" >&2
  exit 1
}
echo "Windows: all checks passed"
