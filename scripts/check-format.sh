#!/usr/bin/env bash
# Fails when a tracked C or C++ source differs from the layout in .clang-format.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
cd "$I2CBUS_ROOT"
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
