#!/usr/bin/env bash
# i2cbus as a user meets the program file: no Qt linked in, its help and
# version in both spellings, and --json output that a JSON reader takes, one
# object per cycle, or one for lines.
# Usage: i2cbus_command.sh I2CBUS   (runs on the simulated port.dll beside it)
set -euo pipefail
i2cbus=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

libraries=$(ldd "$i2cbus")
grep -q 'libc\.so' <<<"$libraries" || fail "ldd shows no libraries at all: $libraries"
if grep -i 'qt' <<<"$libraries"; then fail "i2cbus links Qt"; fi

help=$("$i2cbus" --help)
[[ $(head -1 <<<"$help") == "usage: i2cbus [--port com1|com2|DEVICE] [--driver FILE] [--trace] [--json] COMMAND" ]] ||
  fail "--help: $help"
[[ $("$i2cbus" -h) == "$help" ]] || fail "-h differs from --help"
[[ $help == *"0x40 is the PCF8574"$'\n'"that i2c-tools and most datasheets call 0x20 (7-bit)"* ]] ||
  fail "--help lacks the 7-bit address"
for code in 0 1 2 3 4 5 "128\\+N"; do
  grep -qE "^  $code +[a-z]" <<<"$help" || fail "--help lacks exit status $code"
done
for command in "scan " "write ADDRESS VALUE" "read ADDRESS [--release]" "light [ADDRESS] [--cycles N]" \
  "poll ADDRESS [--cycles N]"; do
  grep -qF "  $command" <<<"$help" || fail "--help lacks $command"
done
[[ $("$i2cbus" --version) =~ ^i2cbus\ [0-9]+\.[0-9]+$ ]] || fail "--version: $("$i2cbus" --version)"
[[ $("$i2cbus" -V) == $("$i2cbus" --version) ]] || fail "-V differs from --version"

# Each run: the arguments, the number of cycles, how many were acknowledged.
check_json() {
  local cycles=$1 acknowledged=$2 status=0
  shift 2
  output=$("$i2cbus" --json "$@") || status=$?
  ((status < 2)) || fail "$*: exit $status"
  python3 -m json.tool --json-lines >/dev/null <<<"$output" || fail "$*: no JSON: $output"
  python3 - "$cycles" "$acknowledged" "$output" <<'PY' || fail "$*: $output"
import json, sys
cycles, acknowledged, output = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
objects = [json.loads(line) for line in output.splitlines()]
assert len(objects) == cycles, len(objects)
assert sum(o["acknowledged"] for o in objects) == acknowledged
for o in objects:
    assert o["operation"] in ("write", "read") and o["trace"].startswith("Start") and o["trace"].endswith("Ende")
    assert isinstance(o["address"], int) and 0 <= o["value"] <= 255 and 0 <= o["address_ack_count"] <= 10
    assert o["address_7bit"] == o["address"] >> 1 and "error" not in o
    assert ("data_ack_count" in o) == (o["operation"] == "write") and ("bits" in o) == (o["operation"] == "read")
PY
}
check_json 16 2 scan
check_json 1 1 write 0x40 85
check_json 2 2 --trace read 0x70 --release
check_json 4 4 poll 0x40 --cycles 2
check_json 3 0 light 0x42 --cycles 3
I2CBUS_SIM_DEVICES= check_json 16 0 scan

# lines: one object with the verdict, the lag and the share of first readings
# right, as numbers a script can compare; the exit status agrees with it.
for adapter in "" lag:4 swapped; do
  status=0
  output=$(I2CBUS_SIM_ADAPTER=$adapter I2CBUS_SERIAL_SETTLE_MS= "$i2cbus" --json lines 2>/dev/null) || status=$?
  python3 - "$status" "$output" <<'PY' || fail "lines on '$adapter': exit $status: $output"
import json, sys
status, output = int(sys.argv[1]), sys.argv[2]
(line,) = output.splitlines()
o = json.loads(line)
assert o["verdict"] in ("follows", "inverted", "stuck-high", "stuck-low", "follows-rts", "erratic")
assert 0 <= o["first_right"] <= 1 and o["lag_ms"] >= 0 and o["dsr_ms"]["median"] <= o["dsr_ms"]["max"]
assert status == (0 if o["carries_bus"] else 6) and (o["reason"] is None) == o["carries_bus"]
PY
done
echo "i2cbus command: all checks passed"
