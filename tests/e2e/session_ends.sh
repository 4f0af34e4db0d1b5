#!/usr/bin/env bash
# The session ends while the running light runs. SIGTERM (log-out, kill),
# SIGHUP and SIGINT (Ctrl+C) stop the loop without closing the window: the
# close handler does not release the driver, and the program ends with exit
# code 0. When the X server goes away, Qt itself ends the process, with exit
# code 1. Either way the process ends normally, so the still loaded simulated
# driver finishes its own clean-up: its waveform capture holds every bus
# cycle of its event log, the last of them whole, and its shared region has
# no owner left.
# Usage: session_ends.sh PROGRAM SIM_DRIVER RELEASE_SHIM
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

# vcd_starts FILE: the STARTs in a value change dump of scl (!) and sda (").
vcd_starts() {
  awk '/^1!/ { scl = 1 } /^0!/ { scl = 0 } /^1"/ { sda = 1 }
       /^0"/ { if (scl && sda && dumped) starts++; sda = 0 }
       /^\$end/ { dumped = 1 } END { print starts + 0 }' "$1"
}

# The region is gone, or its owner field (after magic, version and size) is 0.
region_released() {
  [[ ! -e /dev/shm$e2e_region ]] || (($(od -An -t d4 -j 12 -N 4 "/dev/shm$e2e_region") == 0))
}

display_lost() {
  kill "$e2e_xvfb_pid"
  wait "$e2e_xvfb_pid" || true
  e2e_xvfb_pid=
}

# How the session ends, and the exit code it gives.
endings=("kill -s TERM" 0 "kill -s HUP" 0 "kill -s INT" 0 display_lost 1)
for ((i = 0; i < ${#endings[@]}; i += 2)); do
  ending=${endings[i]} code=${endings[i + 1]} name=case$i
  log=$e2e_work/$name.log capture=$e2e_work/$name.vcd calls=$e2e_work/$name.calls
  rm -f "/dev/shm$e2e_region"
  leaks=()
  # Qt exits from inside its own event handling when the display goes, with
  # all of its objects alive; a sanitizer's leak check would report those.
  [[ $ending == display_lost ]] && leaks=(ASAN_OPTIONS="${ASAN_OPTIONS-}:detect_leaks=0")
  e2e_open_window "$1" "$2" I2CBUS_SIM_LOG="$log" I2CBUS_SIM_VCD="$capture" LD_PRELOAD="$3" E2E_DRIVER_CALLS="$calls" \
    "${leaks[@]}"
  e2e_click "$window" SHIFT_BIT
  e2e_poll "running light in the event log" e2e_log_has "$log" "WRITE 0x40 0x02 ACK"
  [[ -e /dev/shm$e2e_region ]] || fail "$ending: the driver made no shared region"

  if [[ $ending == kill* ]]; then $ending "$e2e_program_pid"; else $ending; fi
  e2e_expect_exit_code "$code"
  [[ $(<"$calls") == load ]] || fail "$ending: the close handler ran; the driver was: $(paste -sd' ' "$calls")"
  logged=$(grep -c '^START' "$log")
  captured=$(vcd_starts "$capture")
  ((captured == logged)) || fail "$ending: the capture holds $captured bus cycles, the event log $logged"
  last=$(tail -1 "$log")
  [[ $last == OUTPUTS* ]] || fail "$ending: the last bus cycle is not whole: the event log ends with \"$last\""
  region_released || fail "$ending: the shared region still names an owner"
  [[ -z $e2e_xvfb_pid ]] || display_lost
done
echo "PASS"
