#!/bin/bash
# strokesmith --help and --version answer without a display: with the X11 platform and no
# DISPLAY, any Qt GUI object would abort the program.
set -u
program=$1
fail() { echo "FAIL: $*"; exit 1; }
export QT_QPA_PLATFORM=xcb
unset DISPLAY WAYLAND_DISPLAY

out=$("$program" --help) || fail "--help exited with $?"
[[ $out == "Usage: strokesmith [FONT.shom]"* ]] || fail "--help printed: $out"
out=$("$program" --version) || fail "--version exited with $?"
[[ $out =~ ^strokesmith\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $out"
err=$("$program" --bogus 2>&1 >/dev/null)
status=$?
[[ $status == 2 ]] || fail "--bogus exited with $status"
[[ $err == "strokesmith: unknown option '--bogus'"* ]] || fail "--bogus said: $err"
echo "ok"
