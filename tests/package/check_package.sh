#!/usr/bin/env bash
# Checks the Debian package as Debian's tools and a user meet it: lintian
# (no error, no warning), the menu entries and the AppStream metainfo
# validated, dependencies computed from the binaries; then unpacks it into a
# scratch folder and starts both commands under a private Xvfb, each from a
# folder that holds the other driver as port.dll.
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
for page in i2cbuscheck i2cbuscheck-sim i2cbench; do
  [[ -n $(man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null) ]] || fail "no manual page $page(1)"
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

# The simulated variant: the program and the bench, ended together.
cp "$libexec/serial/port.dll" port.dll
e2e_start_program "$root/usr/bin/i2cbuscheck-sim" I2CBUS_SIM_SHM="/i2cbuscheck-package-$$"
window=$(e2e_wait_window "I2C bus check")
e2e_wait_window "I2C bench" >/dev/null
! e2e_window_visible "Error" >/dev/null || fail "the simulated variant shows a message box"
e2e_poll "program process" program_pid "$e2e_program_pid" "$libexec/sim/i2cbuscheck" >/dev/null
program=$(program_pid "$e2e_program_pid" "$libexec/sim/i2cbuscheck")
bench=$(program_pid "$e2e_program_pid" "$root/usr/bin/i2cbench") || fail "the launcher started no bench"
[[ $(loaded_driver "$program") == "$libexec/sim/port.dll" ]] ||
  fail "the simulated variant loaded $(loaded_driver "$program")"
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero
bench_gone() { [[ ! -e /proc/$bench ]] || grep -q '^State:[[:space:]]*Z' "/proc/$bench/status"; }
e2e_poll "end of the bench" bench_gone

# The serial variant, started through its link in bin/.
cp "$libexec/sim/port.dll" port.dll
e2e_start_program "$root/usr/bin/i2cbuscheck"
window=$(e2e_wait_window "I2C bus check")
! e2e_window_visible "Error" >/dev/null || fail "the serial variant shows a message box"
[[ $(loaded_driver "$e2e_program_pid") == "$libexec/serial/port.dll" ]] ||
  fail "the serial variant loaded $(loaded_driver "$e2e_program_pid")"
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero

# i2cbus: a write through the simulated driver, once the companion is in the package.
echo "PASS"
