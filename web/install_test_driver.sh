#!/usr/bin/env bash
# Installs the page's test driver (puppeteer-core) as web/package-lock.json
# pins it, unless it is installed so already. Nothing else is fetched.
set -euo pipefail
cd "$(dirname "$0")"
if ! cmp -s package-lock.json node_modules/.installed-lock.json; then
  npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.installed-lock.json
fi
