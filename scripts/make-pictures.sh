#!/usr/bin/env bash
# Draws the pictures under docs/ that the README shows, with the project's own programs: the
# contact sheet of the art (brimlo-art sheet), the sounds' waveforms and spectrograms
# (brimlo-art sounds), the contact sheet of the levels in play order (brimlo-levels sheet), and a
# level of each theme as the game draws it (brimlo-sim screenshot), every theme owned so that each
# map shows its own; level 1 with its lesson on a first visit (brimlo-sim screenshot); and, where
# xvfb-run and ImageMagick's import are installed, the window on a 1280x1024 display (the whole X
# screen, under xvfb-run).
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
    # Past the consent and the lobby's opening ad (game time stands still under it), then play.
    printf 'screen 1080 2340\nframes 1\nconsent agree\nwait 5.6\nad close\nuntil app=LobbyHome 10\nframes 2\nfire app Play\nuntil play=Aiming 5\n'
    for ((i = 1; i < order; i++)); do printf 'skip\nframes 2\n'; done
    # Long enough for the receiver's bubble to pop up; the finger down, aiming up and right.
    printf 'wait 2.5\naim 70 0.8\nframes 3\nscreenshot docs/level-%s.png\nstate\n' "$theme"
  } | "$bin/brimlo-sim" --data "$data" | tail -1 | grep -o "\"map\":{[^}]*}" || true
  rm -rf "$data"
done

# Level 1 on a first visit: the hand in the middle of its pull, the stick's ring under the press.
data=$(mktemp -d)
printf 'screen 1080 2340\nframes 1\nconsent agree\nwait 5.6\nad close\nuntil app=LobbyHome 10\nframes 2\nfire app Play\nuntil play=Aiming 5\nwait 1.15\nscreenshot docs/level-1-lesson.png\n' \
  | "$bin/brimlo-sim" --data "$data" >/dev/null
rm -rf "$data"

# The window as it opens on a 1280x1024 display, past the consent popup (answered in the store)
# and without an app-open ad: the lobby, from the gear to the banner.
if command -v xvfb-run >/dev/null && command -v import >/dev/null; then
  data=$(mktemp -d)
  printf 'frames 1\n' | "$bin/brimlo-sim" --data "$data" >/dev/null
  sqlite3 "$data/prefs.db" "INSERT OR REPLACE INTO prefs VALUES('showGDPR', 0, 1);"
  echo '{"appOpen": {"tierFill": [0, 0, 0]}}' >"$data/ads.json"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    SDL_AUDIODRIVER=dummy "$1" --data "$2" --ads "$2/ads.json" >/dev/null 2>&1 &
    game=$!
    sleep 8
    import -window root docs/window-1280x1024.png
    kill $game; wait $game 2>/dev/null || true' _ "$bin/brimlo" "$data"
  rm -rf "$data"
else
  echo "make-pictures: docs/window-1280x1024.png needs xvfb-run and ImageMagick's import; left as it is"
fi
