#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the desktop layout.
# The program is not started.
# Usage: install_layout.sh CMAKE BUILD_DIR BINDIR PROGRAM_DIR DATADIR SIM_DRIVER SERIAL_DRIVER ICON
set -euo pipefail
cmake=$1 build=$2 bindir=$3 program_dir=$4 datadir=$5 sim=$6 serial=$7 icon=$8

destdir=$(mktemp -d "${TMPDIR:-/tmp}/i2cbuscheck-install.XXXXXX")
trap 'rm -rf "$destdir"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR=$destdir "$cmake" --install "$build" --prefix /usr >"$destdir.log" 2>&1 ||
  { cat "$destdir.log" >&2; rm -f "$destdir.log"; fail "cmake --install failed"; }
rm -f "$destdir.log"
prefix=$destdir/usr

program=$prefix/$program_dir/i2cbuscheck
[[ -f $program && -x $program ]] || fail "no program at $program_dir/i2cbuscheck"
cmp -s "$sim" "$prefix/$program_dir/port.dll" || fail "the port.dll beside the program is not the simulated driver"
cmp -s "$sim" "$prefix/$program_dir/drivers/sim/port.dll" || fail "no simulated driver in drivers/sim"
cmp -s "$serial" "$prefix/$program_dir/drivers/serial/port.dll" || fail "no serial driver in drivers/serial"

command=$prefix/$bindir/i2cbuscheck
[[ -L $command ]] || fail "$bindir/i2cbuscheck is not a symbolic link"
[[ $(readlink "$command") == ../* ]] || fail "$bindir/i2cbuscheck links to $(readlink "$command"), not a relative path"
[[ $(realpath "$command") == "$(realpath "$program")" ]] || fail "$bindir/i2cbuscheck does not lead to the program"

entry=$prefix/$datadir/applications/i2cbuscheck.desktop
[[ -f $entry ]] || fail "no desktop entry"
for line in "Type=Application" "Name=I2C bus check" "Exec=$(basename "$command")" "Icon=i2cbuscheck"; do
  grep -qx "$line" "$entry" || fail "the desktop entry lacks the line $line"
done
cmp -s "$icon" "$prefix/$datadir/pixmaps/i2cbuscheck.xpm" || fail "no program icon in pixmaps"
echo "PASS"
