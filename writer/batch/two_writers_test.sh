#!/usr/bin/env bash
# Two real batch runs started together on one program folder, many times: one writes while the
# other waits, both end well, every file either printed is in G-c/ or in the trash with the bytes
# it had, and G-c/ ends up holding one run's files, never a mix.
# Usage: two_writers_test.sh PENSCRIBE [ROUNDS]
set -euo pipefail
penscribe=$1
rounds=${2:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

home=$work/home
export XDG_DATA_HOME=$work/share  # the trash, on the same file system as G-c/
mkdir -p "$home/G-c" "$home/Fonts" "$XDG_DATA_HOME"
# Two lines a canvas; autosave on, so each text ends in a file of its own too.
printf '[params]\r\nsh=1\r\nms-int=20\r\notstup=35\r\nx=300\r\ny=40\r\nkod-opus=Z1\r\nkod-pod=Z4\r\nflag avto sohr=0\r\n' >"$home/pysk.ini"
# Two fonts that draw 'I' at different places, so the two runs' files differ byte for byte.
font() {
  printf 'Test font\r\n'
  for code in $(seq 1 255); do
    if [ "$code" -eq 73 ]; then printf 'G0 X%s Y0 Z4|G1 Z0|G1 X%s Y10|G0 Z4|' "$1" "$1"; fi
    printf '\r\n'
  done
}
font 2 >"$home/Fonts/fa.shom"
font 5 >"$home/Fonts/fb.shom"
cp "$home/Fonts/fa.shom" "$home/Fonts/1.shom"
# Seven lines of different lengths: four canvases, each file different from the others.
text=$(printf 'I\nII\nIII\nIIII\nIIIII\nIIIIII\nIIIIIII')
printf '%s' "$text" >"$work/a-fa.txt"
printf '%s' "$text" >"$work/b-fb.txt"

# What each run writes alone: the checksums of its files.
sums() { (cd "$1" && find . -type f -exec md5sum {} + | cut -d' ' -f1 | sort); }
reference() {
  rm -rf "$home/G-c" && mkdir "$home/G-c"
  "$penscribe" --batch --home "$home" "$work/$1" >/dev/null || fail "$1 alone failed"
  sums "$home/G-c"
}
refA=$(reference a-fa.txt)
refB=$(reference b-fb.txt)
[ "$(wc -l <<<"$refA")" -ge 4 ] || fail "a run alone wrote only $(wc -l <<<"$refA") files"
[ "$refA" != "$refB" ] || fail "the two runs' files do not differ"
all=$(sort <<<"$refA"$'\n'"$refB")

for round in $(seq 1 "$rounds"); do
  rm -rf "$home/G-c" "$XDG_DATA_HOME/Trash" && mkdir "$home/G-c"
  "$penscribe" --batch --home "$home" "$work/a-fa.txt" >"$work/outA" 2>"$work/errA" &
  a=$!
  "$penscribe" --batch --home "$home" "$work/b-fb.txt" >"$work/outB" 2>"$work/errB" &
  b=$!
  wait "$a" || fail "round $round: run A failed: $(cat "$work/errA")"
  wait "$b" || fail "round $round: run B failed: $(cat "$work/errB")"
  [ "$(wc -l <"$work/outA")" -eq "$(wc -l <<<"$refA")" ] || fail "round $round: A printed $(cat "$work/outA")"
  [ "$(wc -l <"$work/outB")" -eq "$(wc -l <<<"$refB")" ] || fail "round $round: B printed $(cat "$work/outB")"
  # Nothing lost: the files of both runs are all in G-c/ or in the trash, and nothing else is.
  found=$( (sums "$home/G-c"; [ -d "$XDG_DATA_HOME/Trash/files" ] && sums "$XDG_DATA_HOME/Trash/files") | sort)
  [ "$found" = "$all" ] || fail "round $round: G-c/ and the trash hold other files than the two runs wrote"
  # No mix: G-c/ holds the files of the run that wrote last.
  last=$(sums "$home/G-c")
  [ "$last" = "$refA" ] || [ "$last" = "$refB" ] || fail "round $round: G-c/ is a mix of both runs"
done
echo "two writers: $rounds rounds, every file in G-c/ or the trash, G-c/ never a mix"
