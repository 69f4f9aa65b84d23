#!/usr/bin/env bash
# Proves the browser build's libraries: builds scripts/web-check (the game's own find_package calls
# and imported targets, one program linking them all) with cmake/web-toolchain.cmake against
# $BRIMLO_WEB_DEPS/prefix, then runs it with node. Exit status 0 only when every check passed.
#
#   scripts/check-web-deps.sh          (after scripts/build-web-deps.sh)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DEPS=${BRIMLO_WEB_DEPS:-$ROOT/build/web-deps}
[ -d "$DEPS/prefix" ] || { echo "check-web-deps: no libraries in $DEPS/prefix (run scripts/build-web-deps.sh first)" >&2; exit 1; }
DEPS=$(cd "$DEPS" && pwd)
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$FONT" ] || { echo "check-web-deps: $FONT missing (the fonts-dejavu-core package)" >&2; exit 1; }
BUILD="$DEPS/check"

unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
export BRIMLO_WEB_DEPS="$DEPS"
cmake -S "$ROOT/scripts/web-check" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/web-toolchain.cmake" -DBRIMLO_WEB_DEPS="$DEPS" -DFONT="$FONT" >"$BUILD.log" 2>&1 ||
  { cat "$BUILD.log" >&2; echo "check-web-deps: configuring scripts/web-check failed" >&2; exit 1; }
cmake --build "$BUILD" >>"$BUILD.log" 2>&1 ||
  { tail -n 40 "$BUILD.log" >&2; echo "check-web-deps: building scripts/web-check failed (log: $BUILD.log)" >&2; exit 1; }
echo "check-web-deps: web-check.wasm $(stat -c %s "$BUILD/web-check.wasm") bytes, web-check.js $(stat -c %s "$BUILD/web-check.js") bytes"
# Node 18 and later have fetch(), which this emscripten then uses for the .wasm file path: off.
node --no-experimental-fetch "$BUILD/web-check.js"
