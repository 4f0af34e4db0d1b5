#!/usr/bin/env bash
# Fails when a type takes the form library's T prefix although neither the
# form library (src/platform) nor the window unit (src/app/Dll_rw.h) names it
# so: the prefix marks those names only, every other type goes without it
# (docs/DEVELOPING.md, "Names"). A forward declaration of a form type stays
# allowed. Fails too when a function in one of the camelCase namespaces takes
# a PascalCase name that is not given from outside.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
cd "${1:-$I2CBUS_ROOT}"
declared='^\s*(template\s*<[^>]*>\s*)?(class|struct|union|enum(\s+class)?|using)\s+T[A-Z][A-Za-z0-9_]*\b'
name='T[A-Z][A-Za-z0-9_]*'
form_names=$(grep -rhoE "$declared" src/platform src/app/Dll_rw.h | grep -oE "\b$name\b" | sort -u)
found=$({ grep -rnE --include='*.h' --include='*.cpp' --include='*.c' "$declared" \
    src tools drivers bench benchmark tests fuzz include || true; } |
    { grep -vE '^(src/platform/|src/app/Dll_rw\.h:)' || true; } |
    while IFS= read -r line; do
        type=$(sed -E "s/^[^:]*:[0-9]+:.*(class|struct|union|enum|using)\s+($name).*/\2/" <<<"$line")
        grep -qxF "$type" <<<"$form_names" || echo "$line"
    done)
status=0
if [ -n "$found" ]; then
    echo "A type that the form library does not name takes its T prefix (see docs/DEVELOPING.md, section Names):" >&2
    echo "$found" >&2
    status=1
fi

# In a file that opens one of the camelCase namespaces, a function or method
# declared with a PascalCase name (a capital, then a small letter: all-capital
# exports stay out) that is none of the names given from outside. Constructors
# are left alone; the form library's and the window's files open none of these
# namespaces.
namespaces='^\s*namespace\s+(i2cbus|i2csim|serialdriver|bench|benchmark)\b'
function_declared='^\s*((static|virtual|inline|constexpr|friend)\s+)*([A-Za-z_][A-Za-z0-9_:<>,*&]*\s+)+[*&]?([A-Za-z_][A-Za-z0-9_]*::)?[A-Z][a-z][A-Za-z0-9_]*\s*\('
given='\b(BitDelay|SendByte|ReceiveByte|BitsToValue|WriteCycle|ReadCycle|StartSequence|ClosingSequence|ShowTrace|ShowReadDisplay|ShowProblem|SetUp|TearDown|PrintTo|TestBody)\s*\('
mapfile -t camel_files < <(grep -rlE --include='*.h' --include='*.cpp' "$namespaces" src tools drivers bench benchmark tests fuzz include)
pascal=""
if ((${#camel_files[@]})); then
    pascal=$(grep -nHE "$function_declared" "${camel_files[@]}" | grep -vE '^[^:]*:[0-9]+:\s*(return|else|new|throw|delete|explicit)\b' |
        grep -vE "$given" || true)
fi
if [ -n "$pascal" ]; then
    echo "A function in a camelCase namespace has a PascalCase name (see docs/DEVELOPING.md, section Names):" >&2
    echo "$pascal" >&2
    status=1
fi
exit $status
