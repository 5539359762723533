#!/usr/bin/env bash
# compare_batch.sh BUILD_DIR [COPIES]
# penscribe --batch against naive_writer.py, the speed yardstick that lies beside the project in
# ../shared/bench/ (a plain Python script doing the same job; not ours, so it is run where it is),
# on COPIES (30) copies of its page.txt with the default font, 300 x 400 canvases, interval 20,
# field 35: the best of three wall times of each, measured in one hyperfine run, and the ratio;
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
mkdir -p "$home/Fonts" "$home/G-c" "$home/dat"
cp "$build/bin/Fonts/1.shom" "$home/Fonts/"
printf '[params]\r\nsh=1\r\nms-int=20\r\notstup=35\r\nx=300\r\ny=400\r\nkod-opus=Z1\r\nkod-pod=Z4\r\nflag avto sohr=0\r\n' \
  >"$home/pysk.ini"

echo "Machine: $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1); load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Text: $copies copies of page.txt ($(wc -c <"$work/page.txt") bytes)"
# Each run starts from an empty output folder, so no earlier file goes to the trash.
hyperfine --runs 3 --style basic --export-json "$work/times.json" \
  --prepare "rm -rf '$work/script'" -n naive_writer.py \
  "/usr/bin/python3 '$yardstick/naive_writer.py' '$home/Fonts/1.shom' '$work/page.txt' '$work/script'" \
  --prepare "rm -f '$home'/G-c/*" -n "penscribe --batch" \
  "'$build/bin/penscribe' --batch --home '$home' '$work/page.txt'"
python3 - "$work/times.json" <<'PY'
import json, sys
results = {r["command"]: min(r["times"]) for r in json.load(open(sys.argv[1]))["results"]}
script, penscribe = results["naive_writer.py"], results["penscribe --batch"]
print(f"best of 3: naive_writer.py {script:.3f} s, penscribe --batch {penscribe:.3f} s: "
      f"penscribe is {script / penscribe:.1f} times as fast")
PY
echo "G-code lines written: $(cat "$home"/G-c/*.nc | wc -l) in $(ls "$home/G-c" | wc -l) files"
for text in page.txt page-x10.txt; do
  rm -f "$home"/G-c/*
  /usr/bin/time -f "peak memory of penscribe --batch on $(wc -c <"$work/$text") bytes: %M KiB" \
    "$build/bin/penscribe" --batch --home "$home" "$work/$text" >/dev/null
done
