#!/usr/bin/env bash
# Runs the page's tests: the compiled engine and simulator under Node, then
# the page in headless Chromium, driven by the pinned puppeteer-core.
# Usage: tests/web/run.sh WEB_BUILD_DIR (its site/ holds the page)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "$1")
# The lock file pins the test driver; nothing else is fetched.
if ! cmp -s web/package-lock.json web/node_modules/.installed-lock.json; then
  npm ci --prefix web --ignore-scripts --no-audit --no-fund --loglevel=error
  cp web/package-lock.json web/node_modules/.installed-lock.json
fi
export I2CBUS_WEB_BUILD=$build I2CBUS_WEB_SITE=${I2CBUS_WEB_SITE:-$build/site}
node --test --test-concurrency=1 tests/web/*.test.mjs
