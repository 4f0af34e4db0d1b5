#!/usr/bin/env bash
# i2cbuscheck-sim as a script or a desktop session meets it: a stop signal
# ends the program and then the launcher by that signal (128+N); otherwise
# it ends with the program's status; killed, it takes the program and the
# bench with it; and it starts no second bench for a bus that has one.
# Usage: launcher.sh LAUNCHER
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
launcher=$1

# child_named PARENT NAME: the process id of PARENT's child NAME, once it runs.
child_named() {
  local pid
  for pid in $(pgrep -P "$1"); do
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == "$2" ]] && echo "$pid" && return 0
  done
  return 1
}

gone() { [[ ! -e /proc/$1 ]] || grep -qs '^State:[[:space:]]*Z' "/proc/$1/status"; }

# window_of PID NAME: waits for a visible window NAME of the process PID, so
# that a window of an earlier run still on its way out never counts.
window_of() {
  timeout "$E2E_BOUND" xdotool search --sync --onlyvisible --pid "$1" --name "^$2\$" >/dev/null 2>&1 ||
    fail "no window \"$2\" of process $1 within ${E2E_BOUND}s"
}

# start: the launcher with its window and its bench; sets program and bench.
start() {
  e2e_start_program "$launcher"
  e2e_poll "program under the launcher" child_named "$e2e_program_pid" i2cbuscheck >/dev/null
  e2e_poll "bench under the launcher" child_named "$e2e_program_pid" i2cbench >/dev/null
  program=$(child_named "$e2e_program_pid" i2cbuscheck)
  bench=$(child_named "$e2e_program_pid" i2cbench)
  window_of "$program" "I2C bus check"
  window_of "$bench" "I2C bench"
}

expect_children_gone() {
  e2e_poll "end of the program ($1)" gone "$program"
  e2e_poll "end of the bench ($1)" gone "$bench"
}

e2e_start_xvfb

# What ends it, and the status it ends with.
endings=("kill -s TERM launcher" 143 "kill -s INT launcher" 130 "kill -s HUP launcher" 129
  "kill -s KILL program" 137 "kill -s TERM program" 0)
for ((i = 0; i < ${#endings[@]}; i += 2)); do
  read -r _ _ signal whom <<<"${endings[i]}"
  start
  target=$e2e_program_pid
  [[ $whom == program ]] && target=$program
  kill -s "$signal" "$target"
  e2e_expect_exit_code "${endings[i + 1]}"
  expect_children_gone "${endings[i]}"
done

# Killed, it leaves nothing behind.
start
kill -s KILL "$e2e_program_pid"
e2e_expect_exit_code 137
expect_children_gone "kill -s KILL launcher"

# A second launcher on the same bus: a second program, no second bench.
start
first=$e2e_program_pid first_bench=$bench
env --default-signal=INT -u LD_LIBRARY_PATH QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$e2e_work/runtime" \
  I2CBUS_SIM_SHM="$e2e_region" "$launcher" >"$e2e_work/second.out" 2>&1 &
second=$!
said="i2cbench: Another bench (pid $first_bench) already serves I2CBUS_SIM_SHM=\"$e2e_region\": this one is not started"
e2e_poll "the second launcher's word on the bench" grep -qxF "$said" "$e2e_work/second.out"
# Its bench has said so, so it runs as i2cbench: it must end by itself. A count
# of bench windows at one moment would miss a second bench still starting.
second_bench_ended() {
  local pid
  pid=$(child_named "$second" i2cbench) || return 0
  gone "$pid"
}
e2e_poll "end of the second launcher's bench" second_bench_ended
e2e_poll "the second program" child_named "$second" i2cbuscheck >/dev/null
second_program=$(child_named "$second" i2cbuscheck)
window_of "$second_program" "I2C bus check"
benches=$(xdotool search --onlyvisible --name "^I2C bench\$" | wc -l)
((benches == 1)) || fail "$benches benches for one bus"
kill "$second"
status=0
wait "$second" || status=$?
((status == 143)) || fail "the second launcher ended with $status"
e2e_program_pid=$first
kill "$first"
e2e_expect_exit_code 143
echo "PASS"
