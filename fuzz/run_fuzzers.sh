#!/usr/bin/env bash
# run_fuzzers.sh SECONDS BUILD_DIR
# Runs every fuzz target of BUILD_DIR (configured with -DPENSCRIBE_FUZZERS=ON and built) for
# SECONDS on a copy of its seed corpus in fuzz/corpus/<target>/; the repository's corpus is never
# written. Each target runs on one core, so as many run side by side as there are cores. Exits
# non-zero when a target finds anything (a crash, a sanitizer report, a broken property, a leak,
# a slow input) or is missing; the failing inputs are kept in BUILD_DIR/fuzz-artifacts/<target>/
# and printed in hex.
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

# fuzz_target TARGET: runs it and writes its report to $work/TARGET/report, and a file
# $work/TARGET/failed when it found anything or is missing.
fuzz_target() {
  local target=$1 binary=$build/fuzz/$1 report=$work/$1/report
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  if [ ! -x "$binary" ]; then
    echo "$target: not built ($binary missing)" >"$report"
    touch "$work/$target/failed"
    return
  fi
  cp "$here/corpus/$target/"* "$work/$target/corpus/"
  local log=$work/$target/log
  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" >"$log" 2>&1; then
    local runs coverage
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
    echo "$target: ${runs:-?} runs in ${seconds} s, ${coverage:-cov: ?}, no finding" >"$report"
    return
  fi
  {
    echo "$target: FINDING"
    tail -n 40 "$log"
    local kept=$build/fuzz-artifacts/$target artifact
    mkdir -p "$kept"
    for artifact in "$work/$target/artifacts/"*; do
      [ -f "$artifact" ] || continue
      cp "$artifact" "$kept/"
      echo "input $kept/$(basename "$artifact") (hex):"
      od -An -tx1 -v "$artifact" | tr -d ' \n' | fold -w 96
      echo
    done
  } >"$report"
  touch "$work/$target/failed"
}

# Side by side, one target per core; the reports are read back in the targets' order.
cores=$(nproc)
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n || true; done
  fuzz_target "$target" &
done
wait
failed=()
for target in "${targets[@]}"; do
  cat "$work/$target/report"
  if [ -e "$work/$target/failed" ]; then failed+=("$target"); fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found problems in: ${failed[*]}"
  exit 1
fi
echo "All ${#targets[@]} fuzz targets ran ${seconds} s each without a finding."
