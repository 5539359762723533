#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would meet it: its files, the menu entries and
# AppStream metadata through their validators, the man pages, and the unpacked writer run by a new
# user with an empty home. Usage: package_test.sh BUILD_DIR FONT...
set -euo pipefail
build=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -f "$build"/penscribe_*.deb
cmake --build "$build" --target package >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "no package"; }
deb=$(ls "$build"/penscribe_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "the package does not depend on Qt"
dpkg-deb -x "$deb" "$work/root"
root=$work/root

ids="io.github.penscribe.Penscribe io.github.penscribe.Strokesmith"
expected="usr/bin/penscribe usr/bin/strokesmith usr/bin/shom-import
  usr/libexec/penscribe/penscribe-window
  usr/share/penscribe/pysk.ini usr/share/penscribe/penscribe-help.html
  usr/share/penscribe/Fonts/HERSHEY-FONTS.txt
  usr/share/man/man1/penscribe.1.gz usr/share/man/man1/strokesmith.1.gz
  usr/share/man/man1/shom-import.1.gz"
for font in "$@"; do expected+=" usr/share/penscribe/Fonts/$(basename "$font")"; done
for id in $ids; do
  expected+=" usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml"
  expected+=" usr/share/icons/hicolor/scalable/apps/$id.svg"
  for size in 16 22 24 32 48 64 128 256; do
    expected+=" usr/share/icons/hicolor/${size}x$size/apps/$id.png"
  done
done
for file in $expected; do [ -f "$root/$file" ] || fail "the package has no $file"; done
for program in usr/bin/penscribe usr/libexec/penscribe/penscribe-window; do
  [ -x "$root/$program" ] || fail "$program is not executable"
done
# The batch runs without Qt, so scripts do not wait for it to load; the window program needs it.
# (ldd's whole answer is taken first: grep -q stopping early would break the pipe under pipefail.)
launcher_links=$(ldd "$root/usr/bin/penscribe")
window_links=$(ldd "$root/usr/libexec/penscribe/penscribe-window")
if grep -q libQt6 <<<"$launcher_links"; then fail "penscribe links Qt"; fi
grep -q libQt6Widgets <<<"$window_links" || fail "penscribe-window does not link Qt's widgets"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 48 256; do
  png=$root/usr/share/icons/hicolor/${size}x$size/apps/io.github.penscribe.Penscribe.png
  [ "$(od -An -tu4 --endian=big -j16 -N8 "$png" | tr -s ' ')" = " $size $size" ] ||
    fail "$png is not $size by $size"
done

# Debian's own review of a package: any error or warning fails (pedantic and informational tags
# are printed for the reader).
lintian --pedantic --info --display-info "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -qE '^[EW]: ' "$work/lintian.log"; then fail "lintian found errors or warnings"; fi

desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# A new user with an empty home: the writer makes ~/Penscribe/ with the shipped settings, writes
# the G-code there with the shipped default font and prints its path.
home=$work/home
mkdir -p "$home"
printf 'Hello' >"$work/hello.txt"
out=$(HOME=$home "$root/usr/bin/penscribe" --batch "$work/hello.txt")
[ "$out" = "$home/Penscribe/G-c/1.nc" ] || fail "the batch run printed '$out'"
grep -q '^G1  Z1 ' "$out" || fail "no stroke in $out"
cmp -s "$home/Penscribe/pysk.ini" "$root/usr/share/penscribe/pysk.ini" || fail "pysk.ini differs"
for folder in G-c dat Fonts; do [ -d "$home/Penscribe/$folder" ] || fail "no ~/Penscribe/$folder"; done
[ -z "$(find "$root" -newer "$work/hello.txt" -type f)" ] || fail "the run wrote into the package"

# A home where the folder cannot be made: the message names it, nothing is written.
blocked=$work/blocked
mkdir -p "$blocked"
printf 'not a folder' >"$blocked/Penscribe"
if HOME=$blocked "$root/usr/bin/penscribe" --batch "$work/hello.txt" >"$work/out" 2>"$work/err"; then
  fail "a blocked home passed"
fi
grep -q "Could not create the folder $blocked/Penscribe/" "$work/err" || fail "message: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "a blocked run printed $(cat "$work/out")"
echo "package: $(basename "$deb") has $(echo $expected | wc -w) expected files; validators pass"
