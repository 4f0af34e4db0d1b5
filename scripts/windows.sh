#!/usr/bin/env bash
# Windows programs, cross-compiled with Debian's MinGW-w64: the window
# program, i2cbus.exe and the line drivers, 64-bit into build/windows/x64 and
# 32-bit into build/windows/x86 (the port.dll a user already owns is most
# likely 32-bit, and only a 32-bit program loads it); the 32-bit build without
# tests, which could not run here. Each build also packs its programs and drivers into an
# installer and a zip in build/windows (packaging/windows). tests/windows/run.sh
# tests both builds, tests/windows/installer.sh the 64-bit installer and zip.
# Usage: scripts/windows.sh [extra cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
for arch in x64 x86; do
  tests=ON
  [[ $arch == x64 ]] || tests=OFF
  bash scripts/setup.sh --windows "build/windows/$arch" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/windows/$arch.cmake" \
    -DI2CBUS_WINDOWS_PACKAGE_DIR="$PWD/build/windows" -DBUILD_TESTING=$tests "$@"
done
