#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the desktop layout:
# one program folder per line driver, the commands, the menu entries and the
# icon. The program is not started.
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

program=$prefix/$program_dir/serial/i2cbuscheck
[[ -f $program && -x $program ]] || fail "no program at $program_dir/serial/i2cbuscheck"
cmp -s "$program" "$prefix/$program_dir/sim/i2cbuscheck" || fail "no program in $program_dir/sim"
cmp -s "$serial" "$prefix/$program_dir/serial/port.dll" || fail "the port.dll in serial/ is not the serial driver"
cmp -s "$sim" "$prefix/$program_dir/sim/port.dll" || fail "the port.dll in sim/ is not the simulated driver"

command=$prefix/$bindir/i2cbuscheck
[[ -L $command ]] || fail "$bindir/i2cbuscheck is not a symbolic link"
[[ $(readlink "$command") == ../* ]] || fail "$bindir/i2cbuscheck links to $(readlink "$command"), not a relative path"
[[ $(realpath "$command") == "$(realpath "$program")" ]] || fail "$bindir/i2cbuscheck does not lead to the program"
companion=$prefix/$bindir/i2cbus
[[ -L $companion && $(readlink "$companion") == ../* ]] || fail "$bindir/i2cbus is not a relative link"
[[ $(realpath "$companion") == "$(realpath "$prefix/$program_dir/serial/i2cbus")" ]] ||
  fail "$bindir/i2cbus does not lead to $program_dir/serial/i2cbus, beside the serial driver"
for command in i2cbuscheck-sim i2cbench; do
  [[ -f $prefix/$bindir/$command && -x $prefix/$bindir/$command ]] || fail "no command $bindir/$command"
done

for entry in "i2cbuscheck:I2C bus check" "i2cbuscheck-sim:I2C bus check — simulated"; do
  file=$prefix/$datadir/applications/${entry%%:*}.desktop
  [[ -f $file ]] || fail "no desktop entry ${entry%%:*}.desktop"
  for line in "Type=Application" "Name=${entry#*:}" "Exec=${entry%%:*}" "Icon=i2cbuscheck"; do
    grep -qx "$line" "$file" || fail "${entry%%:*}.desktop lacks the line $line"
  done
done
icons=$prefix/$datadir/icons/hicolor
[[ $(compare -metric AE "$icon" "$icons/32x32/apps/i2cbuscheck.png" null: 2>&1) == 0 ]] ||
  fail "the 32x32 icon is not the program's icon"
[[ $(identify -format %wx%h "$icons/32x32/apps/i2cbuscheck.png") == 32x32 ]] || fail "the 32x32 icon is not 32x32"
grep -q '<svg' "$icons/scalable/apps/i2cbuscheck.svg" || fail "no scalable icon"
echo "PASS"
