#!/bin/sh
# Instructions per frame of the main scenes, counted by callgrind, so a figure repeats on a
# busy machine. Each scene is built, run for WARMUP frames uncounted, then FRAMES frames
# counted; the ratio is to the memory-floor kernel of the same run.
#
#   bench/callgrind.sh [build dir] [scene ...]     (default build/release, every scene)
#   WARMUP=1 FRAMES=2 JOBS=4 bench/callgrind.sh
set -eu
build=${1:-build/release}
[ $# -gt 0 ] && shift
scenes=${*:-"floor step-sand step-water step-mixed render-default render-heat render-fancy step-render"}
driver=$build/bench/callgrind/bench_scene_driver
[ -x "$driver" ] || { echo "no $driver: build the benchmarks first" >&2; exit 1; }
warmup=${WARMUP:-1}
frames=${FRAMES:-2}
jobs=${JOBS:-4}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# floor is always counted: every ratio needs it.
case " $scenes " in *" floor "*) ;; *) scenes="floor $scenes" ;; esac
for s in $scenes; do echo "$s"; done | xargs -P "$jobs" -I{} sh -c \
	'valgrind --tool=callgrind --collect-atstart=no --toggle-collect=fenmoss_measured \
		--callgrind-out-file="$1/{}.out" "$2" {} "$3" "$4" >"$1/{}.log" 2>&1 || { cat "$1/{}.log" >&2; exit 1; }' \
	sh "$out" "$driver" "$warmup" "$frames"

total() { awk '/^(summary|totals):/ { print $2; exit }' "$out/$1.out"; }
floor=$(total floor)
printf '%-16s %14s %8s  (%s frames after %s warm-up)\n' scene instr/frame x-floor "$frames" "$warmup"
for s in $scenes; do
	t=$(total "$s")
	awk -v s="$s" -v t="$t" -v f="$floor" -v n="$frames" \
		'BEGIN { printf "%-16s %12.1f M %8.2f\n", s, t / n / 1e6, t / f }'
done
