#!/usr/bin/env bash
# lint.sh BUILD_DIR: the format check, the layering check and clang-tidy over every source file of
# the project in BUILD_DIR's compile_commands.json (the build must be done, for Qt's generated
# headers). Fails on the first kind of finding it reports.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build}

echo "== clang-format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== layering"
tools/lint/check_layering.sh

echo "== clang-tidy"
# GCC-only warning options in the compile commands are no finding of ours.
run-clang-tidy-14 -p "$build_dir" -quiet -j"$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  "^$(pwd)/(core|hand|folders|layout|fontmaking|writer|editor|end_to_end|qtsupport|tools|testing|sender)/" >"$build_dir/clang-tidy.log" 2>&1 ||
  { grep -E "(warning|error):" "$build_dir/clang-tidy.log" | sort -u; exit 1; }
echo "lint: clean"
