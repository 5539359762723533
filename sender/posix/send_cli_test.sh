#!/usr/bin/env bash
# penscribe --send as a script meets it, against the fake controller on a pseudo-terminal: the
# exit status of every outcome, the refused line named by file and line, a Ctrl+C that stops
# without an alarm, and never a byte lost (fake-grbl exits with 100 when one was).
# usage: send_cli_test.sh PENSCRIBE FAKE_GRBL
set -uo pipefail
penscribe=$1
fake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

{
  printf 'G21 G90 G94 F1000\r\nG0  Z4 \r\n'
  for i in $(seq 1 60); do
    printf 'G0  X%d Y380 Z4 \r\nG1  Z1 \r\nG1  X%d.5 Y390 \r\nG0  Z4 \r\n' "$i" "$i"
  done
  printf 'M2\r\n'
} >"$work/1.nc"
printf '[params]\nkod-opus=Z1\nkod-pod=Z4\n' >"$work/pysk.ini"
printf 'G21 G90\r\nG0 Z4\r\nG1 X5 Y5\r\nG0 Z4\r\n' >"$work/nofeed.nc"

# expect NAME STATUS PATTERN FAKE-OPTIONS... -- PENSCRIBE-ARGS...
expect() {
  local name=$1 want=$2 pattern=$3
  shift 3
  local fakeOptions=()
  while [ "$1" != -- ]; do
    fakeOptions+=("$1")
    shift
  done
  shift
  "$fake" "${fakeOptions[@]}" -- "$penscribe" --home "$work" --send PORT "$@" \
    </dev/null >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$want" ] || ! grep -qE "$pattern" "$work/err"; then
    echo "FAIL $name: status $got (want $want), stderr:"
    cat "$work/err"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect "all lines sent" 0 "took 243 lines, dropped 0 bytes, 0 alarms, state Idle" \
  -- "$work/1.nc"
expect "a refused line is named" 1 "1\.nc:9: error:22 undefined feed rate.*: G1  X2\.5 Y390$" \
  --error-at 9:22 -- "$work/1.nc"
expect "a check lists what the controller refuses" 1 "nofeed\.nc:3: error:22 .*: G1 X5 Y5" \
  -- --check "$work/nofeed.nc"
expect "an alarm" 2 "ALARM:1 hard limit" --alarm-at 20:1 -- "$work/1.nc"
expect "the cable pulled" 3 "connection to the controller was lost" \
  --disconnect-after 20 -- "$work/1.nc"
expect "the board restarting" 3 "restarted during the job" --restart-at 20 -- "$work/1.nc"
expect "Ctrl+C stops without an alarm and lifts the pen" 130 "0 alarms, state Idle" \
  --pace 20 --interrupt-after 30 -- "$work/1.nc"
expect "a speed no port takes" 4 "does not take 12345" -- --baud 12345 "$work/1.nc"
expect "a missing file" 1 "cannot read" -- "$work/missing.nc"

exit $((failures > 0))
