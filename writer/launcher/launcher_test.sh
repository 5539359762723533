#!/usr/bin/env bash
# The penscribe launcher as users and scripts meet it: the batch, --help and --version load no Qt;
# the window program is found beside the launcher or in the installed libexec folder, gets the
# same arguments and the launcher's folder; a missing or broken one is named with exit status 1.
# Usage: launcher_test.sh PENSCRIBE WINDOW_FOLDER_FROM_BIN
set -euo pipefail
penscribe=$1
windowFolderFromBin=$2
bin=$(dirname "$penscribe")
work=$(mktemp -d)
windowPid=
trap '[ -z "$windowPid" ] || kill "$windowPid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The dynamic linker lists every library it loads; libc shows that the list is there at all.
assertNoQt() {
  grep -q 'calling init: .*libc\.so' "$work/libs" || fail "$1: no library list from LD_DEBUG"
  if grep -q 'libQt6' "$work/libs"; then fail "$1 loads Qt: $(grep -o '[^ ]*libQt6[^ ]*' "$work/libs" | sort -u)"; fi
}
for about in --help --version; do
  LD_DEBUG=libs "$penscribe" "$about" >"$work/out" 2>"$work/libs" || fail "$about failed"
  [ -s "$work/out" ] || fail "$about printed nothing"
  assertNoQt "$about"
done
mkdir -p "$work/home"
cp -r "$bin/Fonts" "$bin/pysk.ini" "$work/home/"
out=$(printf 'I' | LD_DEBUG=libs "$penscribe" --batch --home "$work/home" 2>"$work/libs") ||
  fail "the batch run failed: $(grep -v '^ *[0-9]*:' "$work/libs")"
[ "$out" = "$work/home/G-c/1.nc" ] || fail "the batch run printed '$out'"
assertNoQt "--batch"

# A stand-in window program that tells what it got. The launcher is copied, because it finds the
# window program relative to its own file.
standIn() {
  mkdir -p "$(dirname "$1")"
  printf '#!/bin/sh\nprintf "%%s|" "$@"\necho "folder=$PENSCRIBE_LAUNCHER_FOLDER"\nexit 7\n' >"$1"
  chmod +x "$1"
}
besideBin=$work/beside
installedBin=$work/usr/bin
mkdir -p "$besideBin" "$installedBin"
cp "$penscribe" "$besideBin/penscribe"
cp "$penscribe" "$installedBin/penscribe"
installedWindow=$(realpath -m "$installedBin/$windowFolderFromBin/penscribe-window")
standIn "$besideBin/penscribe-window"
standIn "$installedWindow"
for launcher in "$besideBin/penscribe" "$installedBin/penscribe"; do
  status=0
  out=$("$launcher" --home "$work/a home") || status=$?
  [ "$status" -eq 7 ] || fail "$launcher: exit status $status, not the window program's 7"
  [ "$out" = "--home|$work/a home|folder=$(dirname "$launcher")" ] || fail "$launcher: window got '$out'"
done
# A wrong command line is refused before any window program starts.
status=0
"$besideBin/penscribe" --bogus >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && [ ! -s "$work/out" ] || fail "--bogus: status $status, output $(cat "$work/out")"
grep -q 'unknown argument: --bogus' "$work/err" || fail "--bogus: $(cat "$work/err")"

# Missing or not a program: the message names the path, exit status 1.
rm "$installedWindow"
status=0
"$installedBin/penscribe" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a missing window program gave status $status"
grep -qF "cannot find the window program: neither $installedBin/penscribe-window nor $installedWindow" \
  "$work/err" || fail "missing: $(cat "$work/err")"
printf 'not a program\0' >"$installedWindow"
chmod +x "$installedWindow"
status=0
"$installedBin/penscribe" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a broken window program gave status $status"
grep -qF "cannot start the window program $installedWindow: Exec format error" "$work/err" ||
  fail "broken: $(cat "$work/err")"

# The real window program, installed in libexec, offscreen. It chooses its folders by the
# launcher's folder: with a pysk.ini there it works in it; without, with a home where its folder
# cannot be made, it refuses. Both show in a moment; then the window is closed.
windowProgram=$(dirname "$penscribe")/penscribe-window
cp "$windowProgram" "$installedWindow"
blocked=$work/blocked
mkdir -p "$blocked"
printf 'not a folder' >"$blocked/Penscribe"
# startWindow CHECK...: starts the installed launcher; true when CHECK holds within 30 seconds
# while the process runs the window program.
startWindow() {
  HOME=$blocked QT_QPA_PLATFORM=offscreen "$installedBin/penscribe" >"$work/out" 2>"$work/err" &
  windowPid=$!
  for _ in $(seq 300); do
    if "$@" && [ "$(readlink "/proc/$windowPid/exe")" = "$installedWindow" ]; then
      kill "$windowPid"
      wait "$windowPid" || true
      windowPid=
      return 0
    fi
    kill -0 "$windowPid" 2>/dev/null || fail "the window ended: $(cat "$work/err")"
    sleep 0.1
  done
  fail "the window did not show: $(cat "$work/err")"
}
cp "$bin/pysk.ini" "$installedBin/"
startWindow test -d "$installedBin/G-c"
rm -r "$installedBin/pysk.ini" "$installedBin/G-c"
startWindow grep -q "Could not create the folder $blocked/Penscribe/" "$work/err"
echo "launcher: no Qt in the batch; the window program found, started and refused as expected"
