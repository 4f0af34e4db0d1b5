#!/usr/bin/env bash
# Tests the Windows installer as a user meets it, under wine64 in a wine
# prefix of its own: a silent install into Program Files, its files, its
# Start-menu entries and their targets, its entry in Add/Remove Programs;
# i2cbus.exe on each installed driver; the window program started from its
# Start-menu entry, shown and closed as a window manager closes it; the zip
# holding the same files; then a silent uninstall that leaves nothing behind.
# Usage: tests/windows/installer.sh X64_SETUP_EXE X64_ZIP LINUX_BUILD_DIR
# (the Linux build for its X client that asks a window to close)
set -euo pipefail
# A first window under wine starts wine's desktop process too.
export E2E_BOUND=60
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
setup=$(realpath "$1")
zip=$(realpath "$2")
other_client=$(realpath "$3/tests/e2e/e2e_other_client")

# winemenubuilder would write the Start-menu entries into the host's menus.
WINEPREFIX=$e2e_work/wine
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
trap 'wineserver -k >/dev/null 2>&1 || true; e2e_cleanup' EXIT
start=$SECONDS
# Before the prefix is made: wine's desktop process, started then, shows the
# windows of all that come later.
e2e_start_xvfb
wineboot -i >/dev/null 2>&1

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\I2cBusCheck'
install_dir=$WINEPREFIX/drive_c/Program\ Files/I2C\ bus\ check
windows_install_dir='C:\Program Files\I2C bus check'
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
# Start-menu entry, and the folder of the program it starts.
entries=("I2C bus check:serial" "I2C bus check — simulated:simulated")
installed_files() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }

wine "$setup" /S || fail "the silent install ended with status $?"
expected_files=$(printf '%s\n' uninstall.exe {serial,simulated}/{i2cbus.exe,i2cbuscheck.exe,port.dll} | sort)
[[ -d $install_dir ]] || fail "nothing installed in $windows_install_dir"
files=$(installed_files "$install_dir")
[[ $files == "$expected_files" ]] || fail "installed files differ: $(diff <(echo "$expected_files") <(echo "$files"))"
echo "ok: installed into $windows_install_dir: ${files//$'\n'/ }"

for entry in "${entries[@]}"; do
  link=$menu/${entry%%:*}.lnk
  target="$windows_install_dir\\${entry##*:}\\i2cbuscheck.exe"
  [[ -f $link ]] || fail "no Start-menu entry \"${entry%%:*}\": $(ls "$menu")"
  strings "$link" | grep -qxF "$target" || fail "\"${entry%%:*}\" does not start $target: $(strings "$link")"
  echo "ok: Start-menu entry \"${entry%%:*}\" starts $target"
done

reg_value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"; }
[[ $(reg_value DisplayName) == "I2C bus check" && $(reg_value UninstallString) == "\"$windows_install_dir\\uninstall.exe\"" ]] ||
  fail "the Add/Remove Programs entry: $(wine reg query "$key" 2>&1)"
echo "ok: in Add/Remove Programs, uninstalled by $(reg_value UninstallString)"

# The drivers are told apart by what they do: the simulated one answers at its
# two expanders, the serial one finds no port in the prefix.
status=0
scan=$(wine "$install_dir/simulated/i2cbus.exe" scan | tr -d '\r') || status=$?
if ((status != 0)) || ! grep -q '^0x40' <<<"$scan" || ! grep -q '^0x70' <<<"$scan"; then
  fail "simulated i2cbus scan: exit $status, $scan"
fi
echo "ok: simulated i2cbus scan: exit 0, finds 0x40 and 0x70"
status=0
wine "$install_dir/serial/i2cbus.exe" --port com2 scan >/dev/null 2>"$e2e_work/serial.err" || status=$?
if ((status != 3)) || ! grep -q '^port.dll: \\\\.\\COM2: cannot open' "$e2e_work/serial.err"; then
  fail "serial i2cbus --port com2 scan: exit $status, $(cat "$e2e_work/serial.err")"
fi
echo "ok: serial i2cbus --port com2 scan: exit 3, $(head -1 "$e2e_work/serial.err" | tr -d '\r')"

# The zip holds the same files as the installed folders, byte for byte.
mkdir "$e2e_work/zip"
unzip -q "$zip" -d "$e2e_work/zip"
unpacked=("$e2e_work"/zip/*)
((${#unpacked[@]} == 1)) || fail "the zip holds more than one folder: ${unpacked[*]}"
zipped=$(installed_files "${unpacked[0]}")
[[ $zipped == "$(grep -vx uninstall.exe <<<"$expected_files")" ]] || fail "the zip holds $zipped"
while read -r file; do
  cmp -s "${unpacked[0]}/$file" "$install_dir/$file" || fail "$file in the zip differs from the installed one"
done <<<"$zipped"
echo "ok: the zip holds the installed files in $(basename "${unpacked[0]}")"

# The window program on the simulated driver (wine's start would not hand on
# its exit status).
e2e_start_program wine -- "$install_dir/simulated/i2cbuscheck.exe"
window=$(e2e_wait_window "I2C bus check")
"$other_client" close "$window" || fail "the window does not take close requests"
e2e_expect_exit_code 0
echo "ok: simulated\\i2cbuscheck.exe: its window shown, closed by a close request, exit 0"

# The uninstaller runs from a copy of itself, which the server outlives.
wine "$install_dir/uninstall.exe" /S || fail "the silent uninstall ended with status $?"
wineserver -w
[[ ! -e $install_dir ]] || fail "left behind: $(find "$install_dir")"
for entry in "${entries[@]}"; do
  [[ ! -e $menu/${entry%%:*}.lnk ]] || fail "Start-menu entry \"${entry%%:*}\" left behind"
done
! wine reg query "$key" >/dev/null 2>&1 || fail "$key left behind"
echo "ok: uninstalled: the folder, the Start-menu entries and the Add/Remove Programs entry gone"
echo "the installer test took $((SECONDS - start)) s from a fresh prefix"
