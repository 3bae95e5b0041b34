#!/usr/bin/env bash
# Installs what is needed, builds everything and runs it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)"
if [ -x build/release/src/app/fenmoss ]; then
  exec build/release/src/app/fenmoss "$@"
fi
# No game screen yet: run the frame-step benchmarks instead.
for b in build/release/bench/simulation/bench_simulation build/release/bench/loop/bench_loop; do
  [ -x "$b" ] && "$b"
done
