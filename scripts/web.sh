#!/usr/bin/env bash
# The program in a browser: installs what building the page needs, builds it
# into build/web (static files only) and serves that folder on a free port of
# 127.0.0.1 with the headers the page needs, until Ctrl+C; it prints the address.
# Usage: scripts/web.sh [--build-only]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
cd "$I2CBUS_ROOT"
bash scripts/setup.sh --page build/web-build -DI2CBUS_SITE_DIR="$PWD/build/web"
[[ ${1-} == --build-only ]] && exit 0
exec python3 web/serve.py build/web
