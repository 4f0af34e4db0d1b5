# Sourced after tests/e2e/lib.sh by the bench's end-to-end test and its
# screenshot script: the program and the bench on lib.sh's private region.
# shellcheck shell=bash

bench_region=$e2e_region
bench_pid=

bench_stop() {
  if [[ -n $bench_pid ]] && kill "$bench_pid" 2>/dev/null; then wait "$bench_pid" 2>/dev/null || true; fi
  bench_pid=
}

bench_cleanup() {
  bench_stop
  e2e_cleanup
}
trap bench_cleanup EXIT

# bench_start BENCH: starts the bench on the region. Not in a command
# substitution: the caller keeps its process id.
bench_start() {
  mkdir -p -m 700 "$e2e_work/runtime"
  env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$e2e_work/runtime" I2CBUS_SIM_SHM="$bench_region" \
    "$1" >"$e2e_work/bench.out" 2>&1 &
  bench_pid=$!
}

# bench_start_program PROGRAM SIM_DRIVER: the program with the simulated
# driver beside it, on the bench's region; the same goes as for bench_start.
bench_start_program() {
  local program
  program=$(e2e_place_program "$1" "$2")
  e2e_start_program "$program"
}
