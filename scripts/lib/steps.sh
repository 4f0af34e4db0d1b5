# Sourced by the scripts a user runs. Each step says in one line on stderr
# what it does; its output goes to one log under build/logs/, named after the
# script the user started (a script started by another one writes to the
# same log); a failed step shows its last lines and the log's path.
# shellcheck shell=bash

# shellcheck source-path=SCRIPTDIR source=root.sh
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"
if [[ -z ${I2CBUS_STEP_LOG-} ]]; then
  I2CBUS_STEP_LOG=$I2CBUS_ROOT/build/logs/$(basename "$0" .sh).log
  mkdir -p "$(dirname "$I2CBUS_STEP_LOG")"
  : >"$I2CBUS_STEP_LOG"
  export I2CBUS_STEP_LOG
fi
# The one parallelism, of builds and of test runs: cmake --build and ctest
# read it, and the user may set it.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL
# How many lines of a failed step's output are shown.
step_shown_lines=30

say() { echo "==> $*" >&2; }

# step DESCRIPTION COMMAND [ARGUMENT...]: COMMAND with its output in the log.
step() {
  local what=$1 start status=0
  shift
  say "$what"
  start=$(step_log_header "$@")
  "$@" >>"$I2CBUS_STEP_LOG" 2>&1 || status=$?
  step_ended "$what" "$start" "$status"
}

# step_with_progress DESCRIPTION COMMAND [ARGUMENT...]: as step, for a
# command that prints Ninja's "[done/total]" lines (cmake --build). On a
# terminal the step's line shows the share done; otherwise a line comes at
# each quarter.
step_with_progress() {
  local what=$1 start status=0
  shift
  if [[ -t 2 ]]; then printf '==> %s' "$what" >&2; else say "$what"; fi
  start=$(step_log_header "$@")
  { NINJA_STATUS='[%f/%t] ' "$@" 2>&1 | step_progress "$what"; status=${PIPESTATUS[0]}; } || true
  [[ -t 2 ]] && echo >&2
  step_ended "$what" "$start" "$status"
}

# Writes the command to the log; prints where the step's output begins.
step_log_header() {
  stat -c %s "$I2CBUS_STEP_LOG"
  echo "==> $*" >>"$I2CBUS_STEP_LOG"
}

step_progress() {
  local what=$1 line finished total percent shown=-1
  while IFS= read -r line || [[ -n $line ]]; do
    printf '%s\n' "$line" >&3
    [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
    finished=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    percent=$((100 * finished / total))
    if [[ -t 2 ]]; then
      ((percent == shown)) || printf '\r\033[K==> %s: %d%% [%d/%d]' "$what" "$percent" "$finished" "$total" >&2
      shown=$percent
    elif ((percent / 25 != shown)); then
      shown=$((percent / 25))
      ((shown == 0)) || echo "    $percent% [$finished/$total]" >&2
    fi
  done 3>>"$I2CBUS_STEP_LOG"
}

# step_ended DESCRIPTION START STATUS: on failure, the step's output from
# the build tool's first failed command if there is one, else its last lines.
step_ended() {
  (($3 == 0)) && return 0
  say "$1 failed (exit status $3):"
  tail -c +$(($2 + 1)) "$I2CBUS_STEP_LOG" | awk -v n="$step_shown_lines" '
    /^FAILED: / && !failed { failed = NR }
    { lines[NR] = $0 }
    END {
      first = failed ? failed : (NR > n ? NR - n + 1 : 1)
      for (i = first; i < first + n && i <= NR; i++) print "    " lines[i]
    }' >&2
  say "the whole output is in $I2CBUS_STEP_LOG"
  return "$3"
}
