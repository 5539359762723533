#!/usr/bin/env bash
# The project's front door.
#   ./run.sh penscribe [ARGS]   install what is missing, build, write G-code for the example text
#                               and start the writer
#   ./run.sh strokesmith        the same for the font editor
#   ./run.sh test               install, build and run the whole test suite
#   ./run.sh sanitize           the test suite built with AddressSanitizer and UBSan
#   ./run.sh fuzz [SECONDS]     build the fuzz targets with clang and run each for SECONDS (30)
#   ./run.sh bench              build and run the benchmarks
#   ./run.sh lint               the format check, the layering check and clang-tidy
# Every command is idempotent and quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev libgl1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  hershey-fonts-data libhersheyfont-dev librecad-data
  locales xvfb xauth
  clang libclang-rt-14-dev
  librsvg2-bin
)
# Only the tests use these: LinuxCNC's G-code interpreter (rs274) reads the writer's G-code
# files; the Debian package is built and checked by lintian, and its menu entries, AppStream
# metadata and man pages by the freedesktop, AppStream and groff tools. (librsvg2-bin, which
# draws the icons at build time, also checks the SVG files the writer makes.)
TEST_PACKAGES=(
  linuxcnc-uspace
  dpkg-dev desktop-file-utils appstream groff-base lintian
  clang-format clang-tidy
)

# Only the benchmarks use these: the batch writer is timed against a plain Python script.
BENCH_PACKAGES=(
  hyperfine python3 time
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# install_dependencies [MORE PACKAGES...]
install_dependencies() {
  local missing=()
  for package in "${PACKAGES[@]}" "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "${missing[@]}"
  fi
  # The number text must not follow the locale: the tests run one with a decimal comma.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    as_root locale-gen >/dev/null
  fi
}

# build DIR [CMAKE OPTIONS...]
build() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" -- -j"$(nproc)"
}

command=${1:-penscribe}
[ $# -gt 0 ] && shift
case "$command" in
  penscribe)
    install_dependencies
    build build
    bin=build/bin
    echo "Writing G-code for examples/hello.txt with the default font:"
    "$bin/penscribe" --batch examples/hello.txt
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "No display: start the window with  xvfb-run -a $bin/penscribe  or on a desktop."
      exit 0
    fi
    exec "$bin/penscribe" "$@"
    ;;
  strokesmith)
    install_dependencies
    build build
    exec build/bin/strokesmith "$@"
    ;;
  test)
    install_dependencies "${TEST_PACKAGES[@]}"
    build build
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  sanitize)
    install_dependencies "${TEST_PACKAGES[@]}"
    build build-asan -DPENSCRIBE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
    ;;
  fuzz)
    install_dependencies
    if [ ! -f build-fuzz/build.ninja ]; then
      CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPENSCRIBE_FUZZERS=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build build-fuzz --target fuzzers -- -j"$(nproc)"
    fuzz/run_fuzzers.sh "${1:-30}" build-fuzz
    ;;
  bench)
    install_dependencies "${BENCH_PACKAGES[@]}"
    build build-bench -DPENSCRIBE_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release
    build-bench/bin/writer_batch_benchmark
    bench/compare_batch.sh build-bench
    bench/plot_time.sh build-bench
    QT_QPA_PLATFORM=offscreen build-bench/bin/penscribe_window_bench
    # The window keeps its pace while two other processes keep the cores busy.
    busy=()
    trap 'kill "${busy[@]}" 2>/dev/null' EXIT
    for _ in 1 2; do
      sh -c 'while :; do :; done' &
      busy+=($!)
    done
    echo "With two busy processes (load $(cut -d' ' -f1-3 /proc/loadavg)):"
    QT_QPA_PLATFORM=offscreen build-bench/bin/penscribe_window_bench
    kill "${busy[@]}"
    trap - EXIT
    # The window at the speed "fast" on the benchmark text: 30 copies of the yardstick's page,
    # where it lies beside the project.
    page=../shared/bench/page.txt
    if [ -f "$page" ]; then
      page30=$(mktemp)
      for _ in $(seq 30); do cat "$page"; done >"$page30"
      QT_QPA_PLATFORM=offscreen build-bench/bin/penscribe_window_bench --fast \
        --font build-bench/bin/Fonts/1.shom --text "$page30"
      rm -f "$page30"
    else
      echo "The benchmark text is not here ($page): the fast window's run is skipped."
    fi
    ;;
  lint)
    install_dependencies "${TEST_PACKAGES[@]}"
    build build
    tools/lint/lint.sh build
    ;;
  *)
    echo "usage: $0 penscribe|strokesmith|test|sanitize|fuzz [SECONDS]|bench|lint" >&2
    exit 2
    ;;
esac
