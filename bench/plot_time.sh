#!/usr/bin/env bash
# plot_time.sh BUILD_DIR [COPIES]
# What the plotter does with the benchmark text: penscribe --batch writes COPIES (30) copies of
# the speed yardstick's page.txt (in ../shared/bench/, beside the project) with the default font
# as imported (strokes in the order they were drawn) and as shipped (ordered for the pen),
# 300 x 400 canvases, interval 20, field 35, font size 1, pen codes Z1 and Z4; then for each the
# pen-down and pen-up travel in XY, the pen lifts and the plotting time with every move, the
# pen's lift and drop included (3 units each), at F1000.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [COPIES]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
copies=${2:-30}
page=$(cd "$(dirname "$0")/../.." && pwd)/shared/bench/page.txt
if [ ! -f "$page" ]; then
  echo "The benchmark text is not here ($page): the plotting time is skipped."
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for _ in $(seq "$copies"); do cat "$page"; done >"$work/page.txt"
echo "Text: $copies copies of page.txt ($(wc -c <"$work/page.txt") bytes), plotted at F1000"
for font in imported shipped; do
  home=$work/$font
  mkdir -p "$home/Fonts" "$home/G-c" "$home/dat"
  if [ "$font" = imported ]; then
    cp "$build/tools/imported-fonts/1.shom" "$home/Fonts/"
  else
    cp "$build/bin/Fonts/1.shom" "$home/Fonts/"
  fi
  printf '[params]\r\nsh=1\r\nms-int=20\r\notstup=35\r\nx=300\r\ny=400\r\nkod-opus=Z1\r\nkod-pod=Z4\r\nflag avto sohr=0\r\n' \
    >"$home/pysk.ini"
  "$build/bin/penscribe" --batch --home "$home" "$work/page.txt" >/dev/null
  python3 - "$font" "$home/G-c" <<'PY'
import math, os, re, sys

font, folder = sys.argv[1], sys.argv[2]
feed = 1000.0  # units per minute
down = up = 0.0
lifts = 0
z_travel = 0.0
for name in sorted(os.listdir(folder), key=lambda n: int(n.split(".")[0])):
    x = y = 0.0
    z = 4.0
    for line in open(os.path.join(folder, name), "rb").read().decode("cp1251").split("\r\n"):
        words = dict((w[0], float(w[1:])) for w in line.split() if re.fullmatch(r"[XYZ]-?[\d.]+", w))
        nx, ny, nz = words.get("X", x), words.get("Y", y), words.get("Z", z)
        if nz != z:
            z_travel += abs(nz - z)
            lifts += nz > z
        length = math.hypot(nx - x, ny - y)
        if nz == 1.0:
            down += length
        else:
            up += length
        x, y, z = nx, ny, nz
hours = (down + up + z_travel) / feed / 60
print(f"{font:8} font: pen-down {down / 1e6:.2f} km, pen-up {up / 1e6:.2f} km (units as mm), "
      f"{lifts:,} lifts: {hours:.0f} h ({hours / 24:.1f} days) at F1000")
PY
done
