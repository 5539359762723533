#!/usr/bin/env bash
# The dependencies point one way:
#   core <- hand, folders <- layout <- writer, editor;   core, hand <- fontmaking <- tools, editor
# core includes no other folder of ours; hand, folders, layout and fontmaking include no Qt and
# nothing above them; neither program includes the other's code. The engines include no Qt
# header (the sender's engine no I/O header either); penscribe's launcher, which runs the batch,
# includes none either, nor a window header. The writer's engine is built in rooms, in this order:
#   text <- settings <- ports <- queue, output <- run <- the engine's own files (writer.h)
# A room's code includes no room after it; its tests may use the writer's harness. Prints each
# offending include and fails on any.
set -euo pipefail
cd "$(dirname "$0")/../.."

status=0
# forbid FOLDER PATTERN WHAT [TESTS]: no source file below FOLDER includes a header matching
# PATTERN; with TESTS "code-only", the folder's tests are left out.
forbid() {
  local folder=$1 pattern=$2 what=$3 tests=${4:-}
  local files hits
  files=$(git ls-files "$folder/*.h" "$folder/*.cpp")
  [ "$tests" = code-only ] && files=$(grep -v '_test\.cpp$' <<<"$files" || true)
  hits=$(xargs -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" \
    <<<"$files" || true)
  if [ -n "$hits" ]; then
    echo "$folder includes $what:"
    echo "$hits"
    status=1
  fi
}

qt='Q[A-Za-z]+(>|\.h)|Qt[A-Za-z]*/|qtsupport/'
programs='writer/|editor/|sender/|tools/'
forbid core "$qt|hand/|folders/|layout/|fontmaking/|$programs" "a Qt header or one above it"
forbid hand "$qt|folders/|layout/|fontmaking/|$programs" "a Qt header or one above it"
forbid folders "$qt|hand/|layout/|fontmaking/|$programs" "a Qt header or one above it"
forbid layout "$qt|fontmaking/|$programs" "a Qt header or one above it"
forbid fontmaking "$qt|folders/|layout/|$programs" "a Qt header or one above it"

# Neither program leans on the other's insides.
forbid writer "editor/|fontmaking/|tools/" "the editor's or the font tools' code"
forbid editor "writer/|sender/" "the writer's code"

# The engines and the launcher.
forbid writer/engine "$qt|writer/app/|writer/batch/|writer/launcher/|sender/" "a Qt or window header"
forbid writer/launcher "$qt|writer/app/" "a Qt or window header"
forbid editor/engine "$qt|editor/app/" "a Qt or window header"
# The sender's protocol engine does no I/O: no Qt, no port, no other program's code.
forbid sender/engine "$qt|writer/|editor/|sender/posix/|sender/testing/|unistd\.h|termios\.h|fcntl\.h" \
  "a Qt, I/O or other program's header"
forbid sender/posix "$qt|writer/|editor/" "a Qt, writer or editor header"

# The rooms of the writer's engine.
engine='writer/engine/[a-z_]+\.h'
forbid writer/engine/text "writer/engine/(settings|ports|queue|output|run)/|$engine" \
  "a room after it" code-only
forbid writer/engine/settings "writer/engine/(ports|queue|output|run)/|$engine" \
  "a room after it" code-only
forbid writer/engine/ports "writer/engine/(queue|output|run)/|$engine" "a room after it" code-only
forbid writer/engine/queue "writer/engine/(output|run)/|$engine" "a room after it" code-only
forbid writer/engine/output "writer/engine/(queue|run)/|$engine" "a room after it" code-only
forbid writer/engine/run "$engine" "the engine's own files" code-only
exit $status
