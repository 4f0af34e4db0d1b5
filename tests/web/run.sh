#!/usr/bin/env bash
# Runs the page's tests: the compiled engine and simulator under Node, then
# the page in headless Chromium, driven by the pinned puppeteer-core.
# Usage: tests/web/run.sh WEB_BUILD_DIR (its site/ holds the page)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "$1")
bash web/install_test_driver.sh
export I2CBUS_WEB_BUILD=$build I2CBUS_WEB_SITE=${I2CBUS_WEB_SITE:-$build/site}
node --test --test-concurrency=1 tests/web/*.test.mjs
