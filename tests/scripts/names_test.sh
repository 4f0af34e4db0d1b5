#!/usr/bin/env bash
# The naming check on scratch trees, one planted declaration each: what it
# refuses, with the file and line, and what it lets pass.
# Usage: names_test.sh CHECK_NAMES_SCRIPT
set -euo pipefail
check=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/names-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# run_check FILE CONTENT: the check on a tree that holds only FILE; sets status.
run_check() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{src/platform,src/app,tools,drivers,bench,benchmark,tests,fuzz,include}
  echo 'class TObject;' >"$work/tree/src/platform/classes.h"
  echo 'class TForm1;' >"$work/tree/src/app/Dll_rw.h"
  mkdir -p "$(dirname "$work/tree/$1")"
  printf '%s\n' "$2" >"$work/tree/$1"
  status=0
  bash "$check" "$work/tree" >"$work/stdout" 2>"$work/stderr" || status=$?
}

expect() {
  local name=$1 expected=$2 file=$3 content=$4
  run_check "$file" "$content"
  if [[ $status != "$expected" ]]; then
    echo "FAIL: $name: exit status $status, expected $expected" >&2
    cat "$work/stderr" >&2
    failures=$((failures + 1))
  elif [[ $expected == 1 ]] && ! grep -q "^$file:2:" "$work/stderr"; then
    echo "FAIL: $name: the refusal does not name $file:2" >&2
    cat "$work/stderr" >&2
    failures=$((failures + 1))
  fi
}

# Refused: a PascalCase function or method in each camelCase namespace.
expect "a free function in i2cbus" 1 tools/a.h $'namespace i2cbus {\nvoid ShowAll(int value);\n}'
expect "a method defined in i2csim" 1 drivers/a.cpp $'namespace i2csim {\nbool Bus::Read(int address)\n{ return true; }\n}'
expect "a static method in bench" 1 bench/a.h $'namespace bench {\n    static std::string Text() const;\n}'
expect "a pointer result in serialdriver" 1 drivers/b.h $'namespace serialdriver {\nconst char* ModeName(int mode);\n}'
expect "a virtual method in benchmark" 1 benchmark/a.h $'namespace benchmark {\n    virtual void ClickAt(int x) = 0;\n}'
expect "a T-prefixed type outside the form library" 1 tools/t.h $'namespace i2cbus {\nstruct TCycle {};\n}'
# Let pass: camelCase, the names given from outside, constructors, exports,
# calls and files in no camelCase namespace.
expect "camelCase" 0 tools/a.h $'namespace i2cbus {\nvoid showAll(int value);\n}'
expect "the engine's given names" 0 src/a.h $'namespace i2cbus {\n    void SendByte(int32_t value);\n    virtual void ShowTrace(const std::string&) {}\n}'
expect "GoogleTest's names" 0 tests/a.cpp $'namespace i2csim {\n    void SetUp() override;\n}'
expect "a constructor" 0 bench/a.h $'namespace bench {\n    explicit DeviceRow(int address);\n}'
expect "an export in capitals" 0 drivers/a.cpp $'namespace i2csim {\nint32_t OPENCOM(const char* mode);\n}'
expect "a call and a return" 0 tools/a.cpp $'namespace i2cbus {\n    return Build(value);\n}'
expect "the form library's style outside the namespaces" 0 src/platform/a.h $'// none\nString IntToStr(int32_t value);'

if ((failures)); then
  echo "$failures case(s) failed" >&2
  exit 1
fi
echo "all cases passed"
