#!/usr/bin/env bash
# Fails when a type takes the form library's T prefix although neither the
# form library (src/platform) nor the window unit (src/app/Dll_rw.h) names it
# so: the prefix marks those names only, every other type goes without it
# (docs/DEVELOPING.md, "Names"). A forward declaration of a form type stays allowed.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
cd "${1:-$I2CBUS_ROOT}"
declared='^\s*(template\s*<[^>]*>\s*)?(class|struct|union|enum(\s+class)?|using)\s+T[A-Z][A-Za-z0-9_]*\b'
name='T[A-Z][A-Za-z0-9_]*'
form_names=$(grep -rhoE "$declared" src/platform src/app/Dll_rw.h | grep -oE "\b$name\b" | sort -u)
found=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' "$declared" \
    src tools drivers bench benchmark tests fuzz include |
    grep -vE '^(src/platform/|src/app/Dll_rw\.h:)' |
    while IFS= read -r line; do
        type=$(sed -E "s/^[^:]*:[0-9]+:.*(class|struct|union|enum|using)\s+($name).*/\2/" <<<"$line")
        grep -qxF "$type" <<<"$form_names" || echo "$line"
    done)
if [ -n "$found" ]; then
    echo "A type that the form library does not name takes its T prefix (see docs/DEVELOPING.md, section Names):" >&2
    echo "$found" >&2
    exit 1
fi
