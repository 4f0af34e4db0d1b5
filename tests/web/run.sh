#!/usr/bin/env bash
# Runs the page's tests: the compiled engine and simulator under Node, then
# the page in headless Chromium, driven by the pinned puppeteer-core.
# Usage: tests/web/run.sh WEB_BUILD_DIR [DESKTOP_BUILD_DIR]
#   WEB_BUILD_DIR: its site/ holds the page; DESKTOP_BUILD_DIR: the desktop
#   build whose window the page's layout is compared with
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "$1")
bash web/install_test_driver.sh >&2
export I2CBUS_WEB_BUILD=$build I2CBUS_WEB_SITE=${I2CBUS_WEB_SITE:-$build/site}
if [[ -n ${2-} ]]; then
  I2CBUS_DESKTOP_LAYOUT=$(realpath "$2")/tests/desktop_window_layout/desktop_window_layout
  export I2CBUS_DESKTOP_LAYOUT
fi
node --test --test-concurrency=1 tests/web/*.test.mjs
