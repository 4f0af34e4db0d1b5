#!/usr/bin/env bash
# Builds the program and its benchmark, then prints the benchmark's table of
# medians: pauses, bus cycles, the automatic modes, CPU, start-up and memory,
# all on the simulated expander under a private X server; then builds the
# page (in BUILD_DIR-web) and prints its rows, measured in headless Chromium;
# then builds the Windows programs (64-bit, in BUILD_DIR-windows) and prints
# the window's rows under wine, on the same X server.
# Takes about three minutes besides the builds; run it on an otherwise quiet
# machine.
# Usage: scripts/benchmark.sh [BUILD_DIR]   (default build/bench)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
build=$(realpath -m "${1:-$I2CBUS_ROOT/build/bench}")
# shellcheck source-path=SCRIPTDIR source=lib/steps.sh
source "$I2CBUS_ROOT/scripts/lib/steps.sh"
# The tests are not needed here.
bash "$I2CBUS_ROOT/scripts/setup.sh" "$build" -DBUILD_TESTING=OFF
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$I2CBUS_ROOT/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=lib/wine_prefix.sh
source "$I2CBUS_ROOT/scripts/lib/wine_prefix.sh"

e2e_start_xvfb
mkdir -p "$e2e_work/runtime"
chmod 700 "$e2e_work/runtime"
say "measuring on the simulated expander under a private X server (about a minute)"
# The simulated bus on the private region, never the user's: a bench the
# user has open would show these cycles, a program the user runs would find
# the region taken. A missed goal fails the command, after all the rows.
status=0
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$e2e_work/runtime" I2CBUS_SIM_SHM="$e2e_region" "$build/bin/i2cbus_benchmark" ||
  status=$?

bash "$I2CBUS_ROOT/scripts/setup.sh" --page "$build-web"
step "installing the page's test driver" bash "$I2CBUS_ROOT/web/install_test_driver.sh"
say "measuring the page in headless Chromium on the simulated expander (about half a minute)"
(cd "$I2CBUS_ROOT" && I2CBUS_WEB_SITE="$build-web/site" node benchmark/page_benchmark.mjs) || status=$?

bash "$I2CBUS_ROOT/scripts/setup.sh" --windows "$build-windows" \
  -DCMAKE_TOOLCHAIN_FILE="$I2CBUS_ROOT/cmake/windows/x64.cmake" -DBUILD_TESTING=OFF -DI2CBUS_BUILD_BENCHMARK=ON
# A prefix of its own, gone with the X server's folder.
export WINEPREFIX=$e2e_work/wine WINEDEBUG=-all
step "making a wine prefix" make_unmanaged_wine_prefix
say "measuring the Windows window under wine on the simulated expander (about half a minute)"
echo "load average before the Windows rows: $(cut -d ' ' -f 1-3 /proc/loadavg)"
wine "$build-windows/bin/i2cbus_benchmark.exe" || status=$?
wineserver -w
exit "$status"
