#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a library above its own. The layers,
# lowest first, are the folders under src/. Two folders hold two each: client/, the save
# formats (the files client/SaveFiles.txt names) below graphics and the online client above
# ui; game/, the game model below the dialogs and scripting and the game screen (its
# Game{Controller,View}* files, as game/CMakeLists.txt splits them) above them. Particle
# programs sit below scripting, whose vm table loads them.
#   check_layers.sh [SRC_DIR]   check a source tree (default: the repository's src/)
#   check_layers.sh --self-test check that the check itself catches a backward include
set -euo pipefail
LAYERS="common simulation saves graphics ui client game dialogs browsers pim scripting game_screen app"

check() { # src dir
  local src=$1
  local saves="$src/client/SaveFiles.txt"
  [ -f "$saves" ] || saves=/dev/null
  # file:line:#include "dir/..." for every quoted include of another folder's header
  grep -rnoE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z0-9_]+/[^"]+"' "$src" \
    | sed "s|^$src/||" \
    | awk -v layers="$LAYERS" -v saves="$saves" '
      BEGIN {
        n = split(layers, names, " "); for (k = 1; k <= n; k++) rank[names[k]] = k
        while ((getline entry < saves) > 0) if (entry !~ /^#/ && entry != "") save[entry] = 1
      }
      function layer(path,   top, rest, stem, sub1) {
        top = path; sub(/\/.*/, "", top)
        if (top == "game") return (path ~ /^game\/Game(Controller|View)[A-Za-z]*\./) ? "game_screen" : "game"
        if (top != "client") return top
        rest = substr(path, 8); stem = rest; sub(/\.[^.\/]*$/, "", stem)
        sub1 = rest; sub(/\/.*/, "/", sub1)
        return (stem in save || sub1 in save) ? "saves" : "client"
      }
      {
        file = $0; sub(/:.*/, "", file)
        line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line)
        inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
        from = layer(file); to = layer(inc)
        if (!(from in rank) || !(to in rank)) next
        if (rank[to] > rank[from]) {
          printf "%s:%s: %s (%s) includes %s (%s), a layer above it\n", file, line, file, from, inc, to
          bad = 1
        }
      }
      END { exit bad }'
}

self_test() {
  local dir
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' RETURN
  mkdir -p "$dir/src/common" "$dir/src/simulation" "$dir/src/client/bson" "$dir/src/ui" "$dir/src/game" \
    "$dir/src/dialogs"
  printf 'GameSave\nbson/\n' > "$dir/src/client/SaveFiles.txt"
  printf '#include "common/Maths.h"\n' > "$dir/src/simulation/Ok.h"
  printf '#include "simulation/Ok.h"\n#include "client/bson/Bson.h"\n' > "$dir/src/client/GameSave.h"
  printf '#include "client/GameSave.h"\n' > "$dir/src/ui/Widget.h"
  printf '#include "ui/Widget.h"\n#include "client/GameSave.h"\n' > "$dir/src/client/Online.h"
  printf '#include "client/Online.h"\n' > "$dir/src/game/GameModel.h"
  printf '#include "game/GameModel.h"\n' > "$dir/src/dialogs/Prompt.h"
  printf '#include "dialogs/Prompt.h"\n#include "game/GameModel.h"\n' > "$dir/src/game/GameController.h"
  check "$dir/src" >/dev/null || { echo "self-test: a clean tree was refused"; return 1; }
  # each case: the file to add and what it includes; every one must be refused
  local cases=(
    'common/Bad.h:simulation/Ok.h'
    'simulation/Bad.cpp:client/GameSave.h'
    'client/GameSave.cpp:client/Online.h'
    'client/bson/Bad.cpp:ui/Widget.h'
    'ui/Bad.cpp:client/Online.h'
    'game/Tool.cpp:dialogs/Prompt.h'
    'dialogs/Bad.cpp:game/GameController.h'
  )
  local c file inc
  for c in "${cases[@]}"; do
    file=${c%%:*}; inc=${c#*:}
    printf '  #  include "%s" // comment\n' "$inc" > "$dir/src/$file"
    if check "$dir/src" >/dev/null; then
      echo "self-test: $file including $inc was not refused"; return 1
    fi
    rm "$dir/src/$file"
  done
  echo "self-test: ok"
}

if [ "${1:-}" = "--self-test" ]; then
  self_test
else
  check "${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
fi
