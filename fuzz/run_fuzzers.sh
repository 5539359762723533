#!/usr/bin/env bash
# run_fuzzers.sh SECONDS BUILD_DIR
# Runs every fuzz target of BUILD_DIR (configured with -DPENSCRIBE_FUZZERS=ON and built) for
# SECONDS on a copy of its seed corpus in fuzz/corpus/<target>/; the repository's corpus is never
# written. Exits non-zero when a target finds anything (a crash, a sanitizer report, a broken
# property, a leak, a slow input) or is missing; the failing inputs are kept in
# BUILD_DIR/fuzz-artifacts/<target>/ and printed in hex.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 SECONDS BUILD_DIR" >&2
  exit 2
fi
seconds=$1
build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

# One target for every fuzz_*.cpp beside this script.
targets=()
for source in "$here"/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  targets+=("$name")
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export UBSAN_OPTIONS=print_stacktrace=1

failed=()
for target in "${targets[@]}"; do
  binary=$build/fuzz/$target
  if [ ! -x "$binary" ]; then
    echo "$target: not built ($binary missing)"
    failed+=("$target")
    continue
  fi
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  cp "$here/corpus/$target/"* "$work/$target/corpus/"
  log=$work/$target/log
  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
    echo "$target: ${runs:-?} runs in ${seconds} s, ${coverage:-cov: ?}, no finding"
  else
    echo "$target: FINDING"
    tail -n 40 "$log"
    kept=$build/fuzz-artifacts/$target
    mkdir -p "$kept"
    for artifact in "$work/$target/artifacts/"*; do
      [ -f "$artifact" ] || continue
      cp "$artifact" "$kept/"
      echo "input $kept/$(basename "$artifact") (hex):"
      od -An -tx1 -v "$artifact" | tr -d ' \n' | fold -w 96
      echo
    done
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found problems in: ${failed[*]}"
  exit 1
fi
echo "All ${#targets[@]} fuzz targets ran ${seconds} s each without a finding."
