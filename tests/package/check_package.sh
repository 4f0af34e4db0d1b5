#!/usr/bin/env bash
# Checks the Debian package as Debian's tools and a user meet it: lintian
# (no error, no warning), the menu entries and the AppStream metainfo
# validated, dependencies computed from the binaries; then unpacks it into a
# scratch folder and starts both commands under a private Xvfb, each from a
# folder that holds the other driver as port.dll, i2cbus on each driver, and
# the page's command.
# Usage: check_package.sh DEB
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
deb=$(realpath "$1")

timeout 600 lintian --fail-on error,warning "$deb" ||
  fail "lintian found errors or warnings"

root=$e2e_work/root
dpkg-deb -x "$deb" "$root"
for entry in i2cbuscheck i2cbuscheck-sim; do
  desktop-file-validate "$root/usr/share/applications/$entry.desktop" || fail "$entry.desktop is not valid"
  exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$entry.desktop")
  [[ -x $root/usr/bin/$exec_line ]] || fail "$entry.desktop starts $exec_line, which the package does not have"
done
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "the AppStream metainfo is not valid"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6widgets6; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
# From the manual's root, where a page that sources another finds it.
for page in i2cbuscheck i2cbuscheck-sim i2cbench i2cbus i2cbuscheck-web; do
  (cd "$root/usr/share/man" && LC_ALL=C MANWIDTH=200 man -l "man1/$page.1.gz" 2>/dev/null) |
    grep -A1 '^NAME' | grep -qw -- "$page" || fail "no manual page $page(1)"
done

# program_pid LAUNCHER_PID PROGRAM: the process of PROGRAM started by the launcher.
program_pid() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do
    [[ $(readlink "/proc/$child/exe") == "$2" ]] && echo "$child" && return 0
  done
  return 1
}

# loaded_driver PID: the port.dll the process has loaded.
loaded_driver() {
  awk '$6 ~ /\/port\.dll$/ { print $6; exit }' "/proc/$1/maps"
}

libexec=$root/usr/libexec/i2cbuscheck
e2e_start_xvfb
mkdir "$e2e_work/current"
cd "$e2e_work/current"

# The simulated variant: the program and the bench, started and ended together.
cp "$libexec/serial/port.dll" port.dll
region=/i2cbuscheck-package-$$
# The driver leaves its region for a bench that comes later; this one is ours to remove.
trap 'rm -f "/dev/shm$region"; e2e_cleanup' EXIT
start_simulated() {
  e2e_start_program "$root/usr/bin/i2cbuscheck-sim" I2CBUS_SIM_SHM="$region"
  window=$(e2e_wait_window "I2C bus check")
  e2e_wait_window "I2C bench" >/dev/null
  ! e2e_window_visible "Error" >/dev/null || fail "the simulated variant shows a message box"
  program=$(program_pid "$e2e_program_pid" "$libexec/sim/i2cbuscheck") || fail "the launcher started no program"
  bench=$(program_pid "$e2e_program_pid" "$root/usr/bin/i2cbench") || fail "the launcher started no bench"
}
ended() { [[ ! -e /proc/$1 ]] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

start_simulated
[[ $(loaded_driver "$program") == "$libexec/sim/port.dll" ]] ||
  fail "the simulated variant loaded $(loaded_driver "$program")"
# Only the simulated driver makes the region in which it meets the bench.
[[ -e /dev/shm$region ]] || fail "the simulated variant's driver made no shared region for the bench"
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
e2e_poll "end of the bench after the program's" ended "$bench"

# What the session does at logout: a signal to the launcher ends both.
start_simulated
kill -TERM "$e2e_program_pid"
e2e_poll "end of the launcher on SIGTERM" e2e_program_ended
e2e_program_pid=
e2e_poll "end of the program on the launcher's SIGTERM" ended "$program"
e2e_poll "end of the bench on the launcher's SIGTERM" ended "$bench"

# The serial variant, started through its link in bin/.
cp "$libexec/sim/port.dll" port.dll
device=$e2e_work/no-such-port
e2e_start_program "$root/usr/bin/i2cbuscheck" I2CBUS_COM2="$device"
window=$(e2e_wait_window "I2C bus check")
! e2e_window_visible "Error" >/dev/null || fail "the serial variant shows a message box"
[[ $(loaded_driver "$e2e_program_pid") == "$libexec/serial/port.dll" ]] ||
  fail "the serial variant loaded $(loaded_driver "$e2e_program_pid")"
# Only the serial driver opens a device, and says so when it cannot.
e2e_click "$window" OPEN_COM
serial_failure() { grep -q "^port.dll: $device: " "$e2e_work/program.out"; }
e2e_poll "serial driver's message on opening $device" serial_failure
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero

# i2cbus through its link in bin/: with --driver a write on the simulated
# expander, which answers; without, on the serial driver beside it, which
# says it cannot open the port, so i2cbus sends nothing and says "no port"
# (3). The port.dll in the current folder plays no part.
run_i2cbus() { env -u LD_LIBRARY_PATH I2CBUS_SIM_SHM= I2CBUS_COM2="$device" "$root/usr/bin/i2cbus" "$@"; }
written=$(run_i2cbus --driver "$libexec/sim/port.dll" write 0x40 85) || fail "i2cbus write on the simulated driver failed"
[[ $written == "0x40 write 85 (0x55): address ACK, data ACK" ]] || fail "i2cbus write printed: $written"
status=0
run_i2cbus write 0x40 85 >"$e2e_work/i2cbus.out" 2>&1 || status=$?
((status == 3)) || fail "i2cbus on the serial driver without a port ended with $status, not 3"
grep -q "^port.dll: $device: " "$e2e_work/i2cbus.out" || fail "i2cbus did not run on the serial driver: $(cat "$e2e_work/i2cbus.out")"
# The page, served by its command with the headers that it needs: the page
# itself, the program's WebAssembly as such, and nothing but the page's files.
"$root/usr/bin/i2cbuscheck-web" 0 >"$e2e_work/web.out" &
web_server=$!
served() { [[ -s $e2e_work/web.out ]]; }
e2e_poll "the page's address from i2cbuscheck-web" served
url=$(head -n1 "$e2e_work/web.out")
python3 - "$url" <<'CHECK' || { kill "$web_server"; fail "i2cbuscheck-web does not serve the page as it needs"; }
import sys, urllib.request
page = urllib.request.urlopen(sys.argv[1])
assert b"<title>I2C bus check</title>" in page.read(), "no page"
assert page.headers["Cross-Origin-Opener-Policy"] == "same-origin", page.headers
assert page.headers["Cross-Origin-Embedder-Policy"] == "require-corp", page.headers
wasm = urllib.request.urlopen(sys.argv[1] + "i2cbuscheck.wasm")
assert wasm.headers["Content-Type"] == "application/wasm", wasm.headers
assert wasm.read(4) == b"\0asm"
try:
    urllib.request.urlopen(sys.argv[1] + "serve.py")
    raise AssertionError("the server's own script is served")
except urllib.error.HTTPError as error:
    assert error.code == 404, error
CHECK
kill "$web_server"
echo "PASS"
