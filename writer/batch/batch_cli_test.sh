#!/usr/bin/env bash
# The real program in batch mode: the worked example in a fresh home, then the example text with
# the generated default font. Usage: batch_cli_test.sh PENSCRIBE PROGRAM_FOLDER EXAMPLE_TEXT
set -euo pipefail
penscribe=$1
programFolder=$2
example=$3
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The worked example: 'I' with the initial settings gives exactly four lines in G-c/1.nc.
mkdir -p "$home/G-c" "$home/Fonts"
printf '[params]\r\nsh=1\r\nms-int=20\r\notstup=35\r\nx=300\r\ny=400\r\nkod-opus=Z1\r\nkod-pod=Z4\r\nflag avto sohr=0\r\n' >"$home/pysk.ini"
{
  printf 'Test font\r\n'
  for code in $(seq 1 255); do
    if [ "$code" -eq 73 ]; then printf 'G0 X2 Y0 Z4|G1 Z0|G1 X2 Y10|G0 Z4|'; fi
    printf '\r\n'
  done
} >"$home/Fonts/1.shom"
printf 'I' >"$home/I.txt"
out=$("$penscribe" --batch --home "$home" "$home/I.txt")
[ "$out" = "$home/G-c/1.nc" ] || fail "stdout was '$out'"
expected=$(printf 'G0  X2 Y380 Z4 \r\nG1  Z1 \r\nG1  X2 Y390 \r\nG0  Z4 \r\n' | od -An -c)
[ "$(od -An -c <"$home/G-c/1.nc")" = "$expected" ] || fail "1.nc differs: $(od -c "$home/G-c/1.nc")"

# Standard input, a second file number; a missing input is reported with exit status 1.
out=$(printf 'I' | "$penscribe" --batch --home "$home") || fail "stdin run failed"
[ "$out" = "$home/G-c/1.nc" ] || fail "stdin run wrote '$out'"
if "$penscribe" --batch --home "$home" "$home/none.txt" 2>"$home/err"; then fail "missing file passed"; fi
grep -q "cannot read $home/none.txt" "$home/err" || fail "no message for a missing file"

# A home without G-c/ gets one; what a killed save left beside pysk.ini is removed at start,
# while a file that only looks like it stays.
rm -rf "$home/G-c"
true & dead=$!
wait "$dead"
printf 'half' >"$home/.pysk.ini.partial-$dead-a1B2c3"
printf 'mine' >"$home/.pysk.ini.partial-$dead-notes"
out=$("$penscribe" --batch --home "$home" "$home/I.txt") || fail "a home without G-c/ failed"
[ "$out" = "$home/G-c/1.nc" ] || fail "a home without G-c/ wrote '$out'"
[ ! -e "$home/.pysk.ini.partial-$dead-a1B2c3" ] || fail "a killed save's temporary file stayed"
[ -e "$home/.pysk.ini.partial-$dead-notes" ] || fail "a file like a temporary one was removed"

# Without settings nothing can be written: the reason on stderr, exit status 1, no file.
rm -rf "$home/G-c" && mkdir "$home/G-c" && mv "$home/pysk.ini" "$home/settings"
if "$penscribe" --batch --home "$home" "$home/I.txt" 2>"$home/err"; then fail "no settings passed"; fi
grep -q "no settings: $home/pysk.ini is missing" "$home/err" || fail "no settings: $(cat "$home/err")"
printf 'sh=1\r\nx=300\r\ny=400\r\n' >"$home/pysk.ini"
if "$penscribe" --batch --home "$home" "$home/I.txt" 2>"$home/err"; then fail "no section passed"; fi
grep -q "has no section \[params\]" "$home/err" || fail "no section: $(cat "$home/err")"
sed 's/^y=400/y=10/' "$home/settings" >"$home/pysk.ini"
if "$penscribe" --batch --home "$home" "$home/I.txt" 2>"$home/err"; then fail "a 10-high canvas passed"; fi
grep -q "The canvas cannot take a character: y=10" "$home/err" || fail "no room: $(cat "$home/err")"
[ -z "$(ls "$home/G-c")" ] || fail "a run without settings wrote $(ls "$home/G-c")"

# The example text with the default font: every visible character draws at least one stroke.
rm -rf "$home"/*
cp -r "$programFolder/Fonts" "$programFolder/pysk.ini" "$home/"
mkdir -p "$home/G-c"
out=$("$penscribe" --batch --home "$home" "$example")
[ "$out" = "$home/G-c/1.nc" ] || fail "example run wrote '$out'"
strokes=$(grep -c '^G1  Z1 ' "$home/G-c/1.nc")
visible=$(tr -d ' \r\n' <"$example" | wc -m)
[ "$strokes" -ge "$visible" ] || fail "$strokes strokes for $visible visible characters"

# The hand with the letter variants: a seed repeats a run byte for byte and is named on stderr;
# another seed draws another; an empty seed takes a new one, which --seed repeats.
cp "$home/pysk.ini" "$home/plain.ini"
printf 'pocherk=0.5\r\nvarianty=1\r\n' >>"$home/pysk.ini"
handRun() { rm -f "$home"/G-c/*; "$penscribe" --batch --home "$home" "$@" "$example" >/dev/null; }
handRun --seed 77 2>"$home/err" && cp "$home/G-c/1.nc" "$home/77.nc"
grep -q "hand seed 77 (--seed 77 repeats it)" "$home/err" || fail "no seed named: $(cat "$home/err")"
handRun --seed 77 2>/dev/null && cmp -s "$home/G-c/1.nc" "$home/77.nc" || fail "seed 77 differs"
handRun --seed 78 2>/dev/null && ! cmp -s "$home/G-c/1.nc" "$home/77.nc" || fail "seed 78 is 77"
handRun 2>"$home/err" && cp "$home/G-c/1.nc" "$home/new.nc"
seed=$(sed -n 's/.*hand seed \([0-9]*\) .*/\1/p' "$home/err")
[ -n "$seed" ] || fail "no new seed named: $(cat "$home/err")"
handRun --seed "$seed" 2>/dev/null && cmp -s "$home/G-c/1.nc" "$home/new.nc" || fail "seed $seed"
if handRun --seed 4294967296 2>"$home/err"; then fail "a seed too large passed"; fi
grep -q -- "--seed takes a whole number" "$home/err" || fail "bad seed: $(cat "$home/err")"
# A hand setting that cannot be read is refused before anything is written.
cp "$home/plain.ini" "$home/pysk.ini" && printf 'pocherk=strong\r\n' >>"$home/pysk.ini"
if handRun 2>"$home/err"; then fail "pocherk=strong passed"; fi
grep -q "(pocherk): «strong» is not a number" "$home/err" || fail "pocherk: $(cat "$home/err")"
[ -z "$(ls "$home/G-c")" ] || fail "a refused hand wrote $(ls "$home/G-c")"
echo "batch mode: 14 runs as expected ($strokes strokes for $visible characters of the example)"
