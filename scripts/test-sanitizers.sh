#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own and runs the whole test suite there, the test line
# drivers and the end-to-end tests included. Any sanitizer report fails the
# run: an error stops the process at once, a leak makes it exit non-zero.
# No test is left out: every one, the end-to-end ones under Xvfb too, runs
# as it is under both sanitizers.
# Usage: scripts/test-sanitizers.sh [BUILD_DIR]   (default build/test-asan)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
cd "$I2CBUS_ROOT"
# shellcheck source-path=SCRIPTDIR source=lib/steps.sh
source scripts/lib/steps.sh
build_dir=${1:-build/test-asan}

# -O0 -g1: line numbers in every report, and a quarter less compile time than -O1.
step "configuring $build_dir with ASan and UBSan" cmake -S . -B "$build_dir" -G Ninja -DI2CBUS_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O0 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1"
step_with_progress "building $build_dir" cmake --build "$build_dir"

# A distinct exit code for each, so that a failed test tells which one stopped it.
# Some tests preload a shim into the program; ASan's runtime then no longer
# comes first, which it would otherwise refuse.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:exitcode=66:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:verify_asan_link_order=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=67
export LSAN_OPTIONS=exitcode=68
# The test sessions have no session bus. Named but unreachable, Qt's
# accessibility bridge gives up at once; unnamed, libdbus tries to autolaunch
# one, and Qt's D-Bus thread may still be starting when the program ends and
# then leaks its own objects, which no suppression could tell from ours.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/i2cbus-tests-have-no-session-bus"
status=0
say "running the tests in $build_dir"
ctest --test-dir "$build_dir" --output-on-failure || status=$?
echo "sanitizer build and tests: ${SECONDS}s"
exit "$status"
