#!/usr/bin/env bash
# Builds the program and its benchmark, then prints the benchmark's table of
# medians: pauses, bus cycles, the automatic modes, CPU, start-up and memory,
# all on the simulated expander under a private X server; then builds the
# page (in BUILD_DIR-web) and prints its rows, measured in headless Chromium.
# Takes about two minutes; run it on an otherwise quiet machine.
# Usage: scripts/benchmark.sh [BUILD_DIR]   (default build/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/bench}")
# The tests are not needed here.
bash "$root/scripts/setup.sh" "$build" -DBUILD_TESTING=OFF >/dev/null
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"

e2e_start_xvfb
mkdir -p "$e2e_work/runtime"
chmod 700 "$e2e_work/runtime"
# A missed goal fails the command, after the page's rows too.
status=0
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$e2e_work/runtime" "$build/bin/i2cbus_benchmark" || status=$?

bash "$root/scripts/setup.sh" --page "$build-web" -DCMAKE_BUILD_TYPE=Release >/dev/null
bash "$root/web/install_test_driver.sh"
(cd "$root" && I2CBUS_WEB_SITE="$build-web/site" node benchmark/page_benchmark.mjs)
exit "$status"
