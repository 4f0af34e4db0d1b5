#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds from scratch and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
rm -rf build/test
bash scripts/setup.sh build/test
ctest --test-dir build/test --output-on-failure -j2
