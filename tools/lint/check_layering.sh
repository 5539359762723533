#!/usr/bin/env bash
# The dependencies point one way: app -> engine -> hand -> core. core includes no Qt, writer,
# editor or hand header; hand no Qt, writer or editor header; the engines include no Qt header
# (the sender's engine no I/O header either); penscribe's launcher, which runs the batch,
# includes none either, nor a window header. Prints each offending include and fails on any.
set -euo pipefail
cd "$(dirname "$0")/../.."

status=0
# forbid FOLDER PATTERN WHAT: no source file below FOLDER includes a header matching PATTERN.
forbid() {
  local folder=$1 pattern=$2 what=$3 hits
  hits=$(git ls-files "$folder/*.h" "$folder/*.cpp" |
    xargs -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" || true)
  if [ -n "$hits" ]; then
    echo "$folder includes $what:"
    echo "$hits"
    status=1
  fi
}

qt='Q[A-Za-z]+(>|\.h)|Qt[A-Za-z]*/|qtsupport/'
forbid core "$qt|writer/|editor/|hand/" "a Qt, writer, editor or hand header"
forbid hand "$qt|writer/|editor/" "a Qt, writer or editor header"
forbid writer/engine "$qt|writer/app/|writer/batch/|editor/" "a Qt or window header"
forbid writer/launcher "$qt|writer/app/|editor/" "a Qt or window header"
forbid editor/engine "$qt|editor/app/" "a Qt or window header"
# The sender's protocol engine does no I/O: no Qt, no port, no other program's code.
forbid sender/engine "$qt|writer/|editor/|sender/posix/|sender/testing/|unistd\.h|termios\.h|fcntl\.h" \
  "a Qt, I/O or other program's header"
forbid sender/posix "$qt|writer/|editor/" "a Qt, writer or editor header"
exit $status
