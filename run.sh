#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the game. Without a display (DISPLAY
# unset, as on a server) it plays a short demonstration on an X server of its own instead:
# a line drawn with the mouse and a screenshot taken with the game's own key.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)"
GAME="$PWD/build/release/src/app/fenmoss"
if [ -n "${DISPLAY:-}" ]; then
  exec "$GAME" "$@"
fi

n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
export DISPLAY=":$n"
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB=$!
WORK=$(mktemp -d)
cleanup() { kill "$XVFB" 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$WORK" && exec "$GAME" "$@") &
GAME_PID=$!
WIN=""
for _ in $(seq 100); do
  WIN=$(xdotool search --name "The Fenmoss" 2>/dev/null | head -1 || true)
  [ -n "$WIN" ] && break
  sleep 0.1
done
if [ -z "$WIN" ]; then
  echo "The game window did not appear." >&2
  kill "$GAME_PID" 2>/dev/null || true
  exit 1
fi
sleep 2
# A wavy line of the default element, then the screenshot key.
xdotool mousemove --window "$WIN" 80 120 mousedown 1
for x in $(seq 100 20 520); do
  xdotool mousemove --window "$WIN" "$x" $((120 + (x / 20 % 2) * 30)); sleep 0.05
done
xdotool mouseup 1
sleep 1
xdotool mousemove --window "$WIN" 300 300 key --window "$WIN" p 2>/dev/null
for _ in $(seq 50); do [ -f "$WORK/screenshot_000000.png" ] && break; sleep 0.1; done
sleep 1
kill -TERM "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
if [ -f "$WORK/screenshot_000000.png" ]; then
  echo "No display: ran the game on $DISPLAY for a few seconds."
  echo "Screenshot: $WORK/screenshot_000000.png"
else
  echo "No screenshot was written (see $WORK)." >&2
  exit 1
fi
