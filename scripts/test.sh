#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds from scratch and runs
# every test: the layout check, the suite, the page in headless Chromium, the
# Debian package checked and its unpacked programs started, the Windows
# programs and their installer under wine, the same suite under ASan and
# UBSan, and short bounded fuzzing runs.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
cd "$I2CBUS_ROOT"
# shellcheck source-path=SCRIPTDIR source=lib/steps.sh
source scripts/lib/steps.sh
rm -rf build/test build/test-asan build/fuzz build/package build/windows
bash scripts/setup.sh build/test
step "checking the layout of the sources" bash scripts/check-format.sh
step "checking the names of the types" bash scripts/check-names.sh
say "running the tests in build/test"
ctest --test-dir build/test --output-on-failure
deb=$(bash scripts/package.sh)
# The page that the package carries is the one tested: its build gets the
# page's tests beside it, and its site stays as it was packed.
bash scripts/setup.sh --page build/package/page -DI2CBUS_WEB_TESTS=ON
say "testing the package's page: under Node and in headless Chromium"
bash tests/web/run.sh build/package/page build/test
say "checking the package $deb"
bash tests/package/check_package.sh "$deb"
bash scripts/windows.sh
say "testing the Windows programs under wine"
bash tests/windows/run.sh build/windows/x64 build/windows/x86 build/test
say "testing the window on Win32 controls under wine"
bash tests/windows/window.sh build/windows/x64 build/test
say "testing the Windows installer and zip under wine"
bash tests/windows/installer.sh build/windows/I2cBusCheck-*-x64-setup.exe build/windows/I2cBusCheck-*-x64.zip build/test
bash scripts/test-sanitizers.sh build/test-asan
bash scripts/fuzz.sh 20 build/fuzz
