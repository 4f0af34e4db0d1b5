#!/usr/bin/env bash
# Runs the built program on the simulated expander under Xvfb with polling
# ("Read input") on for a while, samples its resident memory every few
# seconds, and prints the series and how much it grew. Starts nothing else.
# Usage: scripts/soak.sh [SECONDS] [BUILD_DIR] [SAMPLE_SECONDS]   (600, build/test, 5)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/root.sh
source "$(dirname "$0")/lib/root.sh"
seconds=${1:-600}
build_dir=$(realpath "${2:-build/test}")
interval=${3:-5}
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
source "$I2CBUS_ROOT/tests/e2e/lib.sh"

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$e2e_program_pid/status"; }

e2e_start_xvfb
program=$(e2e_place_program "$build_dir/bin/i2cbuscheck" "$build_dir/drivers/sim/port.dll")
log=$e2e_work/sim.log
e2e_start_program "$program" I2CBUS_SIM_LOG="$log"
window=$(e2e_wait_window "I2C bus check")
e2e_click "$window" READ_INPUT
e2e_poll "polling in the event log" e2e_log_has "$log" "READ 0x41 0xFF NACK"

echo "seconds rss_kib reads"
samples=()
start=$SECONDS
while ((SECONDS - start < seconds)); do
  e2e_program_running || fail "the program ended during the soak"
  samples+=("$(rss_kib)")
  echo "$((SECONDS - start)) ${samples[-1]} $(grep -c '^READ ' "$log")"
  sleep "$interval"
done
samples+=("$(rss_kib)")
echo "$((SECONDS - start)) ${samples[-1]}"

e2e_click "$window" READ_INPUT
e2e_click "$window" CLOSE_BUTTON
e2e_expect_exit_code_zero

# The first minute holds the warm-up (fonts, caches); growth after it is what a leak shows.
after_warmup=${samples[$((60 / interval < ${#samples[@]} - 1 ? 60 / interval : 0))]}
echo "rss: first ${samples[0]} KiB, after 1 min ${after_warmup} KiB, last ${samples[-1]} KiB," \
  "growth $((samples[-1] - samples[0])) KiB overall, $((samples[-1] - after_warmup)) KiB after the first minute"
