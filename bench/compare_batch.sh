#!/usr/bin/env bash
# compare_batch.sh BUILD_DIR [COPIES]
# penscribe --batch against naive_writer.py, the speed yardstick that lies beside the project in
# ../shared/bench/ (a plain Python script doing the same job; not ours, so it is run where it is),
# on COPIES (30) copies of its page.txt with the default font, 300 x 400 canvases, interval 20,
# field 35; beside them in the same hyperfine run, penscribe --batch with the hand and the
# variants on (strength 1, seed 1), and copying the files penscribe writes into an empty folder
# with one sync, the disk's own speed. The best of five wall times of each, and their ratios;
# then the peak memory of penscribe --batch on that text and on ten times as much.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [COPIES]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
copies=${2:-30}
yardstick=$(cd "$(dirname "$0")/../.." && pwd)/shared/bench
if [ ! -f "$yardstick/naive_writer.py" ] || [ ! -f "$yardstick/page.txt" ]; then
  echo "The speed yardstick is not here ($yardstick/naive_writer.py and page.txt):" \
    "the comparison with the script is skipped."
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for _ in $(seq "$copies"); do cat "$yardstick/page.txt"; done >"$work/page.txt"
for _ in $(seq 10); do cat "$work/page.txt"; done >"$work/page-x10.txt"
home=$work/home
hand=$work/hand
params='[params]\r\nsh=1\r\nms-int=20\r\notstup=35\r\nx=300\r\ny=400\r\nkod-opus=Z1\r\nkod-pod=Z4\r\nflag avto sohr=0\r\n'
for folder in "$home" "$hand"; do
  mkdir -p "$folder/Fonts" "$folder/G-c" "$folder/dat"
  cp "$build/bin/Fonts/1.shom" "$folder/Fonts/"
done
printf "$params" >"$home/pysk.ini"
printf "${params}pocherk=1\r\nvarianty=1\r\nzerno=1\r\n" >"$hand/pysk.ini"
# The files to copy: those penscribe writes.
"$build/bin/penscribe" --batch --home "$home" "$work/page.txt" >/dev/null
mkdir "$work/written"
mv "$home"/G-c/* "$work/written/"

echo "Machine: $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1); load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Text: $copies copies of page.txt ($(wc -c <"$work/page.txt") bytes)"
# Each run starts from an empty output folder, so no earlier file goes to the trash.
hyperfine --runs 5 --warmup 1 --style basic --export-json "$work/times.json" \
  --prepare "rm -rf '$work/script'" -n naive_writer.py \
  "/usr/bin/python3 '$yardstick/naive_writer.py' '$home/Fonts/1.shom' '$work/page.txt' '$work/script'" \
  --prepare "rm -f '$home'/G-c/*" -n "penscribe --batch" \
  "'$build/bin/penscribe' --batch --home '$home' '$work/page.txt'" \
  --prepare "rm -f '$hand'/G-c/*" -n "penscribe --batch, hand on" \
  "'$build/bin/penscribe' --batch --home '$hand' '$work/page.txt'" \
  --prepare "rm -rf '$work/copy'" -n "copy and sync" \
  "mkdir '$work/copy' && cp '$work/written'/* '$work/copy/' && sync"
python3 - "$work/times.json" <<'PY'
import json, sys
best = {r["command"]: min(r["times"]) for r in json.load(open(sys.argv[1]))["results"]}
script, penscribe = best["naive_writer.py"], best["penscribe --batch"]
hand, copy = best["penscribe --batch, hand on"], best["copy and sync"]
print(f"best of 5: naive_writer.py {script:.3f} s, penscribe --batch {penscribe:.3f} s, "
      f"with the hand {hand:.3f} s, copy and sync {copy:.3f} s")
print(f"penscribe is {script / penscribe:.1f} times as fast as the script (goal: 20) and takes "
      f"{penscribe / copy:.2f} times the copy's time (goal: at most 2)")
print(f"the hand and the variants take {100 * (hand / penscribe - 1):.0f} % more time "
      "(goal: at most 25 %)")
PY
echo "G-code lines written: $(cat "$home"/G-c/*.nc | wc -l) in $(ls "$home/G-c" | wc -l) files"
for text in page.txt page-x10.txt; do
  rm -f "$home"/G-c/*
  /usr/bin/time -f "peak memory of penscribe --batch on $(wc -c <"$work/$text") bytes: %M KiB" \
    "$build/bin/penscribe" --batch --home "$home" "$work/$text" >/dev/null
done
