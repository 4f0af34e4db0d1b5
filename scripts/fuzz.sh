#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang and runs each for a short,
# bounded time on its seed corpus; fails on the first crash or disagreement.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [BUILD_DIR]   (20, build/fuzz)
# Longer runs: fuzz/README.md.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
cd "$I2CBUS_ROOT"
# shellcheck source-path=SCRIPTDIR source=lib/steps.sh
source scripts/lib/steps.sh
seconds=${1:-20}
build_dir=${2:-build/fuzz}

step "configuring $build_dir with clang" env CC=clang CXX=clang++ cmake -S fuzz -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
step_with_progress "building $build_dir" cmake --build "$build_dir"

failed=0
for fuzzer in str_to_int sim_bus region; do
  # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
  work=$build_dir/run/$fuzzer
  rm -rf "$work"
  mkdir -p "$work/corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$work/")
  [[ -f fuzz/$fuzzer.dict ]] && options+=(-dict="fuzz/$fuzzer.dict")
  say "fuzzing $fuzzer for ${seconds}s"
  if "$build_dir/${fuzzer}_fuzzer" "${options[@]}" "$work/corpus" "fuzz/corpus/$fuzzer" >"$work/log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$work/log" || true
  else
    failed=1
    echo "FAILED: $fuzzer; the input is in $work/, the log follows" >&2
    tail -n 60 "$work/log" >&2
  fi
done
exit "$failed"
