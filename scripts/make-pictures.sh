#!/usr/bin/env bash
# Draws the pictures under docs/ that the README shows, with the project's own programs: the
# contact sheet of the art (brimlo-art sheet), the sounds' waveforms and spectrograms
# (brimlo-art sounds), the contact sheet of the levels in play order (brimlo-levels sheet), and a
# level of each theme as the game draws it (brimlo-sim screenshot), every theme owned so that each
# map shows its own.
# Usage: scripts/make-pictures.sh [BIN_DIR]   (default build/release/bin)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/bin}
command -v sqlite3 >/dev/null || { echo "make-pictures: needs sqlite3 (scripts/install-deps.sh installs it)"; exit 1; }

"$bin/brimlo-art" sheet docs/art-sheet.png
"$bin/brimlo-art" sounds docs/sounds.png 2>/dev/null
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} "$bin/brimlo-levels" sheet --columns 10 docs/levels.png

# The first map of a theme in play order, from the registry.
first_order() {
  local best=""
  for f in content/registry/Map/*.json; do
    grep -q "\"Theme\": \"$1\"" "$f" || continue
    local order
    order=$(grep -o '"order": [0-9]*' "$f" | grep -o '[0-9]*$')
    if [ -z "$best" ] || [ "$order" -lt "$best" ]; then best=$order; fi
  done
  echo "$best"
}

declare -A owned=([Toilet]=-1320080184 [Football]=1783686648 [Captain]=977038685 [Dog]=-567113415)
for theme in Toilet Football Captain Dog; do
  order=$(first_order "$theme")
  [ -n "$order" ] || { echo "make-pictures: no $theme map"; continue; }
  data=$(mktemp -d)
  printf 'frames 1\n' | "$bin/brimlo-sim" --data "$data" >/dev/null  # makes the store
  for id in "${owned[@]}"; do sqlite3 "$data/prefs.db" "INSERT OR REPLACE INTO prefs VALUES('Owned$id', 0, 1);"; done
  {
    # Past the consent and the lobby's opening ad, then play.
    printf 'screen 1080 2340\nframes 1\nconsent agree\nuntil app=LobbyHome 10\nad close\nframes 2\nfire app Play\nuntil play=Aiming 5\n'
    for ((i = 1; i < order; i++)); do printf 'skip\nframes 2\n'; done
    # Long enough for the receiver's bubble to pop up; the finger down, aiming up and right.
    printf 'wait 2.5\naim 70 0.8\nframes 3\nscreenshot docs/level-%s.png\nstate\n' "$theme"
  } | "$bin/brimlo-sim" --data "$data" | tail -1 | grep -o "\"map\":{[^}]*}" || true
  rm -rf "$data"
done
