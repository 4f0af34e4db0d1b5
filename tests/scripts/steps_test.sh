#!/usr/bin/env bash
# The step library as a script meets it: what a step says on stderr, what
# lands in the log, what a failed step shows and the status it ends with.
# Usage: steps_test.sh STEPS_LIBRARY
# shellcheck disable=SC2016  # the scripts under test are written in single quotes
set -euo pipefail
library=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/steps-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $case_name: $*" >&2
  echo "--- stderr:" >&2
  cat "$work/stderr" >&2
  failures=$((failures + 1))
}

# run_script BODY: BODY in a script of its own that sources a copy of the
# library (and the root.sh it sources) at scripts/lib/ of a scratch tree, as the scripts do, with stderr
# not a terminal; sets status.
run_script() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/scripts/lib"
  cp "$library" "$(dirname "$library")/root.sh" "$work/tree/scripts/lib/"
  printf 'set -euo pipefail\nsource "$(dirname "$0")/lib/steps.sh"\n%s\n' "$1" >"$work/tree/scripts/try.sh"
  status=0
  env -u I2CBUS_STEP_LOG bash "$work/tree/scripts/try.sh" >"$work/stdout" 2>"$work/stderr" || status=$?
  log=$work/tree/build/logs/try.log
}

expect_status() { [[ $status == "$1" ]] || fail "exit status $status, expected $1"; }
expect_said() { grep -qxF -- "$1" "$work/stderr" || fail "stderr lacks the line '$1'"; }
expect_not_said() { ! grep -qF -- "$1" "$work/stderr" || fail "stderr shows '$1'"; }
expect_logged() { grep -qxF -- "$1" "$log" || fail "the log lacks the line '$1'"; }

lines() { seq -f "$1 %g" "$2"; }
export -f lines

case_name="a step that succeeds says one line and keeps its output in the log"
run_script 'step "doing it" bash -c "lines output 5"; echo after'
expect_status 0
[[ $(<"$work/stderr") == "==> doing it" ]] || fail "stderr is not the one line"
[[ $(<"$work/stdout") == after ]] || fail "the step's output reached stdout"
expect_logged "output 5"

case_name="a failed step shows its last lines and the log, and ends the script with its status"
run_script 'step "doing it" bash -c "lines earlier 3; lines output 50; exit 3"; echo after'
expect_status 3
expect_said "==> doing it failed (exit status 3):"
expect_said "    output 50"
expect_said "    output 21"
expect_not_said "output 20"
expect_not_said "earlier"
expect_said "==> the whole output is in $log"
expect_logged "output 1"
[[ ! -s $work/stdout ]] || fail "the script went on after the failed step"

case_name="a failed step shows only its own output, not an earlier step's"
run_script 'step "first" bash -c "lines first 3"; step "second" bash -c "echo second; exit 1"'
expect_status 1
expect_said "    second"
expect_not_said "first 3"
expect_logged "first 3"

case_name="a failed build shows its first failed command rather than the last lines"
run_script 'step_with_progress "building" bash -c "echo \"[1/9] one\"; echo \"FAILED: app.o\";
  echo \"app.cpp:7:5: error: expected ;\"; lines note 60; echo \"ninja: build stopped\"; exit 1"'
expect_status 1
expect_said "    FAILED: app.o"
expect_said "    app.cpp:7:5: error: expected ;"
expect_not_said "ninja: build stopped"
expect_said "==> the whole output is in $log"

case_name="a build's progress comes in quarters when stderr is no terminal"
run_script 'step_with_progress "building" bash -c "for n in \$(seq 8); do echo \"[\$n/8] part \$n\"; done"'
expect_status 0
[[ $(<"$work/stderr") == "==> building
    25% [2/8]
    50% [4/8]
    75% [6/8]
    100% [8/8]" ]] || fail "unexpected progress lines"
expect_logged "[5/8] part 5"

case_name="on a terminal a build's progress is one line, redrawn"
run_script 'step_with_progress "building" bash -c "for n in \$(seq 8); do echo \"[\$n/8] part \$n\"; done"'
script -qec "bash $work/tree/scripts/try.sh" /dev/null >"$work/stderr" </dev/null || status=$?
expect_status 0
grep -qF $'\r\e[K==> building: 50% [4/8]\r\e[K==> building: 62% [5/8]' "$work/stderr" || fail "no redrawn progress"
(($(wc -l <"$work/stderr") == 1)) || fail "not one line"

case_name="a script started by another writes to the first one's log"
printf 'source "$(dirname "$0")/lib/steps.sh"\nstep "inner" echo inner-output\n' >"$work/inner.sh"
run_script 'cp "'"$work"'/inner.sh" "$(dirname "$0")/inner.sh"; step "outer" echo outer-output
  bash "$(dirname "$0")/inner.sh"'
expect_status 0
expect_logged "outer-output"
expect_logged "inner-output"
[[ ! -e $work/tree/build/logs/inner.log ]] || fail "the inner script wrote a log of its own"

((failures == 0)) || exit 1
echo "PASS"
