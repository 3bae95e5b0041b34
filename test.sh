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

PASSED=0
FAILED=0
LOG=$(mktemp)
# Runs ctest in a build dir and adds its counts to the totals.
run_ctest() { # dir, ctest args...
  local dir=$1; shift
  local rc=0
  (cd "$dir" && ctest --output-on-failure -j"$JOBS" "$@") 2>&1 | tee "$LOG" || rc=$?
  local total failed
  total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$LOG" | tail -1)
  failed=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$LOG" | tail -1)
  PASSED=$((PASSED + ${total:-0} - ${failed:-0}))
  FAILED=$((FAILED + ${failed:-0}))
  if [ "$rc" -ne 0 ] || [ "${failed:-0}" -ne 0 ]; then
    echo "Summary: $PASSED passed, $((FAILED > 0 ? FAILED : 1)) failed"
    exit 1
  fi
}

build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j"$JOBS"
}

echo "== include direction of the libraries"
bash tools/check_layers.sh

echo "== optimised build"
build build/release -DCMAKE_BUILD_TYPE=Release
run_ctest build/release

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
build build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DFENMOSS_SANITIZE=address;undefined;float-cast-overflow" -DFENMOSS_BENCH=OFF
run_ctest build/asan

echo "== ThreadSanitizer (threaded tests)"
build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENMOSS_SANITIZE=thread -DFENMOSS_BENCH=OFF
TSAN_OPTIONS=halt_on_error=1 run_ctest build/tsan -L threaded --no-tests=ignore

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
    rate=$(sed -n 's/.*DONE .*exec\/s: \([0-9]*\).*/\1/p' "build/fuzz/$name.log" | tail -1)
    echo "$name: ok, ${rate:-?} exec/s"
    rm -rf "$corpus"
  done
fi
echo "All test stages passed."
echo "Summary: $PASSED passed, $FAILED failed"
