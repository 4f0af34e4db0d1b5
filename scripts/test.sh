#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds from scratch and runs
# every test: the layout check, the suite, the page in headless Chromium, the
# Debian package checked and its unpacked programs started, the same suite
# under ASan and UBSan, and short bounded fuzzing runs.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source-path=SCRIPTDIR source=lib/steps.sh
source scripts/lib/steps.sh
rm -rf build/test build/test-asan build/test-web build/fuzz build/package
bash scripts/setup.sh build/test
step "checking the layout of the sources" bash scripts/check-format.sh
step "checking the names of the types" bash scripts/check-names.sh
say "running the tests in build/test"
ctest --test-dir build/test --output-on-failure -j2
bash scripts/setup.sh --page build/test-web -DCMAKE_BUILD_TYPE=Release -DI2CBUS_WEB_TESTS=ON
say "testing the page: under Node and in headless Chromium"
bash tests/web/run.sh build/test-web build/test
deb=$(bash scripts/package.sh)
say "checking the package $deb"
bash tests/package/check_package.sh "$deb"
bash scripts/test-sanitizers.sh build/test-asan
bash scripts/fuzz.sh 20 build/fuzz
