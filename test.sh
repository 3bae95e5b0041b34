#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: optimised, then under
# AddressSanitizer + UndefinedBehaviorSanitizer, then the threaded tests under
# ThreadSanitizer, then each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
JOBS=$(nproc)
export SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j"$JOBS"
}

echo "== optimised build"
build build/release -DCMAKE_BUILD_TYPE=Release
(cd build/release && ctest --output-on-failure -j"$JOBS")

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
build build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DFENMOSS_SANITIZE=address;undefined" -DFENMOSS_BENCH=OFF
(cd build/asan && ctest --output-on-failure -j"$JOBS")

echo "== ThreadSanitizer (threaded tests)"
build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENMOSS_SANITIZE=thread -DFENMOSS_BENCH=OFF
(cd build/tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j"$JOBS" -L threaded --no-tests=ignore)

if [ -f fuzz/CMakeLists.txt ]; then
  echo "== fuzz targets (short runs)"
  CC=clang CXX=clang++ build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENMOSS_FUZZ=ON -DFENMOSS_TESTS=OFF -DFENMOSS_BENCH=OFF
  for t in build/fuzz/fuzz/fuzz_*; do
    [ -x "$t" ] || continue
    name=$(basename "$t")
    corpus=$(mktemp -d)
    [ -d "fuzz/corpus/${name#fuzz_}" ] && cp -r "fuzz/corpus/${name#fuzz_}/." "$corpus/"
    "$t" -max_total_time="${FUZZ_SECONDS:-20}" -rss_limit_mb=2048 "$corpus" >/dev/null 2>"build/fuzz/$name.log" \
      || { tail -40 "build/fuzz/$name.log"; exit 1; }
    echo "$name: ok"
    rm -rf "$corpus"
  done
fi
echo "All test stages passed."
