#!/usr/bin/env bash
# Builds the program and its benchmark, then prints the benchmark's table of
# medians: pauses, bus cycles, the automatic modes, CPU, start-up and memory,
# all on the simulated expander under a private X server. Takes about a
# minute; run it on an otherwise quiet machine.
# Usage: scripts/benchmark.sh [BUILD_DIR]   (default build/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/bench}")
# shellcheck source-path=SCRIPTDIR source=lib/steps.sh
source "$root/scripts/lib/steps.sh"
# The tests are not needed here.
bash "$root/scripts/setup.sh" "$build" -DBUILD_TESTING=OFF
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"

e2e_start_xvfb
mkdir -p "$e2e_work/runtime"
chmod 700 "$e2e_work/runtime"
say "measuring on the simulated expander under a private X server (about a minute)"
# The simulated bus on the private region, never the user's: a bench the
# user has open would show these cycles, a program the user runs would find
# the region taken.
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$e2e_work/runtime" I2CBUS_SIM_SHM="$e2e_region" "$build/bin/i2cbus_benchmark"
