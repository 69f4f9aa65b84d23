#!/usr/bin/env bash
# Builds the browser build's libraries with emscripten, from Debian's own source packages.
#
#   scripts/build-web-deps.sh          (as root on Debian 12; BRIMLO_WEB_DEPS picks the folder)
#
# The libraries are pinned in scripts/web-deps.txt (source package, exact version, recipe). They
# land as static libraries and headers in $BRIMLO_WEB_DEPS/prefix (default build/web-deps in the
# checkout), each with a CMake package config that defines the same imported targets the native
# build links; cmake/web-toolchain.cmake makes the game's CMake find them there. A stamp (a hash of
# the list, this script and the tool chain) skips all work when nothing changed; after a failure a
# rerun goes on from the library that failed. Sources come through a private apt source list made
# from this machine's own apt set-up; the machine's set-up is not changed.
#
# Environment: BRIMLO_WEB_DEPS (the folder), WEB_DEPS_JOBS (parallel jobs, default the cores
# available, at most 4).
set -euo pipefail
# The whole script is one block, read in full before it runs: an edit while it runs cannot change it.
{

ROOT=$(cd "$(dirname "$0")/.." && pwd)
LIST="$ROOT/scripts/web-deps.txt"
TOOLCHAIN="$ROOT/cmake/web-toolchain.cmake"
DEPS=${BRIMLO_WEB_DEPS:-$ROOT/build/web-deps}
mkdir -p "$DEPS"
DEPS=$(cd "$DEPS" && pwd)
PREFIX="$DEPS/prefix"
export BRIMLO_WEB_DEPS="$DEPS"

RECORD_CHECKS=0
case "${1:-}" in
  "") ;;
  --record-checks) RECORD_CHECKS=1 ;;
  *) echo "usage: scripts/build-web-deps.sh [--record-checks]" >&2; exit 2 ;;
esac

JOBS=${WEB_DEPS_JOBS:-$(nproc)}
if [ "$JOBS" -gt 4 ]; then JOBS=4; fi

say() { echo "web-deps: $*"; }
fail() { echo "web-deps: $*" >&2; exit 1; }

# --- 1. what the build needs, installed when missing (as scripts/install-deps.sh does) ----------
packages=(emscripten dpkg-dev cmake ninja-build build-essential tcl xz-utils)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -ne 0 ]; then
  say "missing packages: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    say "not root; run this once, then try again:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# One run at a time per folder (the game's build may call this while another one runs).
exec 9>"$DEPS/.lock"
flock 9

# --- 2. the stamp -------------------------------------------------------------------------------
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
stamp=$( { cat "$LIST" "$ROOT/scripts/build-web-deps.sh" "$TOOLCHAIN" "$ROOT/scripts/web-deps-sdl2-checks.cmake"; echo "emscripten $emscripten_version"; } | sha256sum | cut -d' ' -f1)
if [ "$RECORD_CHECKS" = 1 ]; then
  rm -f "$DEPS/stamp" "$DEPS/stamps/sdl2"
elif [ -f "$DEPS/stamp" ] && [ "$(cat "$DEPS/stamp")" = "$stamp" ] && [ -d "$PREFIX" ]; then
  say "up to date in $DEPS (stamp ${stamp:0:12})"
  exit 0
fi

# A changed list, script or tool chain starts again from an empty prefix; the same one goes on
# from the libraries not built yet.
if [ ! -f "$DEPS/stamps/started" ] || [ "$(cat "$DEPS/stamps/started")" != "$stamp" ]; then
  rm -rf "$PREFIX" "$DEPS/stamps" "$DEPS/build" "$DEPS/stamp"
  mkdir -p "$DEPS/stamps"
  echo "$stamp" >"$DEPS/stamps/started"
fi
mkdir -p "$PREFIX/include" "$PREFIX/lib/cmake" "$DEPS/build" "$DEPS/logs" "$DEPS/sources"

# Reproducible, unassisted builds: no compiler launcher from the caller's shell (and SDL's own
# use of ccache is switched off below).
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER CFLAGS CXXFLAGS LDFLAGS CC CXX
# Debian's emscripten ships its system libraries prebuilt in a frozen cache (libc, libc++ with
# and without exceptions, libGL, html5, ...): nothing is built into it on first use.

# --- the private source list ----------------------------------------------------------------------
APT="$DEPS/apt"
apt_opts=(
  -o "Dir::Etc::SourceList=$APT/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o APT::Sandbox::User=root
  -o Acquire::Languages=none
)

# Every `deb` entry of this machine's apt set-up (one-line and deb822 files), as `deb-src`.
write_source_list() {
  local f
  {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk '
        function flush(  n, m, i, j, U, S, opt) {
          if (types ~ /(^|[ \t])deb([ \t]|$)/ && enabled != "no" && uris != "" && suites != "") {
            opt = (signed != "") ? "[signed-by=" signed "] " : ""
            n = split(uris, U, /[ \t]+/); m = split(suites, S, /[ \t]+/)
            for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
              print "deb-src " opt U[i] " " S[j] " " comps
          }
          types = uris = suites = comps = signed = enabled = ""
        }
        /^#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ { next }
        {
          key = tolower($1); sub(/:$/, "", key); $1 = ""; value = $0; sub(/^[ \t]+/, "", value)
          if (key == "types") types = value
          else if (key == "uris") uris = value
          else if (key == "suites") suites = value
          else if (key == "components") comps = value
          else if (key == "signed-by") { if (value ~ /^\//) signed = value }
          else if (key == "enabled") enabled = tolower(value)
        }
        END { flush() }' "$f"
    done
  } >"$APT/sources.list"
  [ -s "$APT/sources.list" ] || fail "no 'deb' entry in /etc/apt/sources.list or /etc/apt/sources.list.d/ to make a source list from"
}

apt_ready=0
apt_prepare() {
  [ "$apt_ready" = 1 ] && return
  mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial"
  write_source_list
  say "source indexes through $APT/sources.list ($(wc -l <"$APT/sources.list") entries)"
  apt-get "${apt_opts[@]}" update -qq >"$DEPS/logs/apt-update.log" 2>&1 ||
    { tail -n 20 "$DEPS/logs/apt-update.log" >&2; fail "apt-get update of the private source list failed (log: $DEPS/logs/apt-update.log)"; }
  apt_ready=1
}

# fetch PKG VERSION -> prints the unpacked source folder. Sources are kept across rebuilds.
fetch() {
  local pkg=$1 version=$2 dir="$DEPS/sources/$1_${2//:/%}" log="$DEPS/logs/fetch-$1.log"
  if [ ! -f "$dir/.unpacked" ]; then
    apt_prepare >&2 # done by the caller already, as a rule
    rm -rf "$dir"
    mkdir -p "$dir"
    if ! (cd "$dir" && apt-get "${apt_opts[@]}" source -qq "$pkg=$version") >"$log" 2>&1; then
      tail -n 20 "$log" >&2
      local offered
      offered=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -u | tr '\n' ' ')
      fail "scripts/web-deps.txt: $pkg: field 'version': $version cannot be fetched (offered: ${offered:-none}; log: $log)"
    fi
    touch "$dir/.unpacked"
  fi
  local src
  src=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$src" ] || fail "$pkg $version: no source folder after unpacking in $dir"
  echo "$src"
}

# --- recipes: each builds SRC in BUILD and installs into $PREFIX ---------------------------------
cmake_build() {
  local src=$1 build=$2
  shift 2
  cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DBRIMLO_WEB_DEPS="$DEPS" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
  cmake --build "$build" -j "$JOBS"
  cmake --install "$build"
}

# A package config for a library installed without one: NAME TARGET [STATIC-LIBRARY]; without a
# library the target is headers only.
write_config() {
  local name=$1 target=$2 lib=${3:-} dir="$PREFIX/lib/cmake/$1"
  mkdir -p "$dir"
  {
    echo "# Written by scripts/build-web-deps.sh: $target from this prefix."
    echo 'get_filename_component(_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)'
    echo "if(NOT TARGET $target)"
    if [ -n "$lib" ]; then
      echo "  add_library($target STATIC IMPORTED)"
      echo "  set_target_properties($target PROPERTIES IMPORTED_LOCATION \"\${_prefix}/lib/$lib\""
      echo "    INTERFACE_INCLUDE_DIRECTORIES \"\${_prefix}/include\")"
    else
      echo "  add_library($target INTERFACE IMPORTED)"
      echo "  set_target_properties($target PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"\${_prefix}/include\")"
    fi
    echo "endif()"
    echo "set(${name}_FOUND TRUE)"
  } >"$dir/${name}Config.cmake"
}

# SDL's configure step asks the compiler about some 300 headers, functions and flags, one small
# emcc build each: minutes of the whole build. For the pinned SDL and emscripten the answers are
# fixed, so they are kept in scripts/web-deps-sdl2-checks.cmake and given to CMake up front.
# `scripts/build-web-deps.sh --record-checks` asks the compiler again and rewrites that file.
SDL2_CHECKS="$ROOT/scripts/web-deps-sdl2-checks.cmake"
record_checks() {
  {
    echo "# The answers of SDL's configure checks for the pinned SDL and emscripten (scripts/web-deps.txt),"
    echo "# written by \`scripts/build-web-deps.sh --record-checks\`; the build gives them to CMake up front."
    grep -E '^(HAVE_[A-Za-z0-9_]+|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=' "$1/CMakeCache.txt" | sort |
      sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$SDL2_CHECKS"
}

recipe_sdl2() {
  # No threads (no SharedArrayBuffer needed); none of the subsystems the game does not use.
  local seed=()
  if [ "$RECORD_CHECKS" = 0 ]; then seed=(-C "$SDL2_CHECKS"); fi
  cmake_build "$1" "$2" "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL2_DISABLE_UNINSTALL=ON -DSDL_CCACHE=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
  if [ "$RECORD_CHECKS" = 1 ]; then record_checks "$2"; fi
  # SDL's browser code calls two of emscripten's JavaScript helpers that a link leaves out unless
  # asked for (emscripten's own SDL port asks); every program linking SDL2::SDL2 asks the same.
  printf '%s\n' '$autoResumeAudioContext' '$dynCall' >"$PREFIX/lib/cmake/SDL2/sdl2-js-functions.txt"
  cat >>"$PREFIX/lib/cmake/SDL2/SDL2Config.cmake" <<'EOF'

# Added by scripts/build-web-deps.sh: the JavaScript helpers SDL's browser code calls. A program
# that sets DEFAULT_LIBRARY_FUNCS_TO_INCLUDE itself must list these two as well.
if(TARGET SDL2::SDL2-static)
  set_property(TARGET SDL2::SDL2-static APPEND PROPERTY INTERFACE_LINK_OPTIONS
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl2-js-functions.txt")
endif()
EOF
}

recipe_zlib() {
  # zlib's configure builds the static library alone; its CMake build always adds a shared one.
  rm -rf "$2" && cp -a "$1" "$2"
  (cd "$2" && CC=emcc AR=emar RANLIB=emranlib CFLAGS="-O2" ./configure --static --prefix="$PREFIX" &&
    make -j "$JOBS" libz.a && make install)
  rm -rf "$PREFIX/share/man"
}

recipe_png() {
  cmake_build "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
}

recipe_freetype() {
  # TrueType fonts: no colour bitmaps, no shaping; gzip through the zlib above (its own copy of
  # zlib would clash with that one at link time).
  cmake_build "$1" "$2" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SDL's satellite libraries, built static only, define NAME::NAME-static; the game (like the native
# packages) links NAME::NAME.
add_plain_target() {
  cat >>"$PREFIX/lib/cmake/$1/$1Config.cmake" <<EOF

# Added by scripts/build-web-deps.sh: the name the native packages give the library.
if(TARGET $1::$1-static AND NOT TARGET $1::$1)
  add_library($1::$1 ALIAS $1::$1-static)
endif()
EOF
}

recipe_sdl2_image() {
  # PNG only (loading and saving), through libpng.
  local formats=(AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV) off=() f
  for f in "${formats[@]}"; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_build "$1" "$2" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_PNG_SHARED=OFF "${off[@]}"
  add_plain_target SDL2_image
}

recipe_sdl2_ttf() {
  cmake_build "$1" "$2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  add_plain_target SDL2_ttf
}

recipe_sdl2_mixer() {
  # WAV only: every clip of the game is a WAV file.
  cmake_build "$1" "$2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
  add_plain_target SDL2_mixer
}

recipe_box2d() {
  cmake_build "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

recipe_sqlite3() {
  # The source package is the full tree: its amalgamation (sqlite3.c) is generated with the
  # native compiler and tclsh, then compiled alone with emcc. One thread, no extensions loaded.
  rm -rf "$2" && cp -a "$1" "$2"
  (cd "$2" && CC=cc ./configure --disable-tcl --disable-readline --disable-threadsafe \
    --disable-load-extension >/dev/null && make sqlite3.c sqlite3.h)
  emcc -O2 -DNDEBUG -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$2/sqlite3.c" -o "$2/sqlite3.o"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$2/sqlite3.o"
  cp "$2/sqlite3.h" "$PREFIX/include/"
  write_config SQLite3 SQLite::SQLite3 libsqlite3.a
}

recipe_fmt() {
  # With exceptions: fmt reports a bad format string by throwing, and the game catches.
  cmake_build "$1" "$2" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON -DCMAKE_CXX_FLAGS="-fexceptions"
}

recipe_glm() {
  # Headers only.
  mkdir -p "$PREFIX/include/glm"
  (cd "$1/glm" && find . \( -name '*.hpp' -o -name '*.inl' -o -name '*.h' \) -exec cp --parents {} "$PREFIX/include/glm/" \;)
  write_config glm glm::glm
}

recipe_nlohmann_json() {
  # Headers only: the single-header form (json.hpp and json_fwd.hpp).
  mkdir -p "$PREFIX/include/nlohmann"
  cp "$1/single_include/nlohmann/json.hpp" "$1/single_include/nlohmann/json_fwd.hpp" "$PREFIX/include/nlohmann/"
  write_config nlohmann_json nlohmann_json::nlohmann_json
}

# The upstream version of a Debian version: 1:1.2.13.dfsg-1 -> 1.2.13, 2.26.5+dfsg-1 -> 2.26.5.
upstream_version() { sed -e 's/^[0-9]*://' -e 's/-[^-]*$//' -e 's/[+~.]\(dfsg\|ds\)[0-9]*$//' <<<"$1"; }

# --- 3. the libraries, in the list's order ----------------------------------------------------------
[ -f "$LIST" ] || fail "$LIST: missing"
entries=()
line_no=0
while IFS= read -r line || [ -n "$line" ]; do
  line_no=$((line_no + 1))
  line=${line%%#*}
  read -r pkg version recipe extra <<<"$line" || true
  [ -z "${pkg:-}" ] && continue
  if [ -z "${recipe:-}" ] || [ -n "${extra:-}" ]; then
    fail "$LIST: line $line_no: field 'line': expected 'source-package version recipe', got '$line'"
  fi
  declare -F "recipe_$recipe" >/dev/null ||
    fail "$LIST: line $line_no: field 'recipe': no recipe '$recipe' in scripts/build-web-deps.sh"
  entries+=("$pkg $version $recipe")
done <"$LIST"

# The source indexes are read once, and only when a source is not unpacked yet.
for entry in "${entries[@]}"; do
  read -r pkg version recipe <<<"$entry"
  if [ ! -f "$DEPS/stamps/$recipe" ] && [ ! -f "$DEPS/sources/${pkg}_${version//:/%}/.unpacked" ]; then
    apt_prepare
    break
  fi
done

total_start=$SECONDS
for entry in "${entries[@]}"; do
  read -r pkg version recipe <<<"$entry"
  if [ -f "$DEPS/stamps/$recipe" ]; then
    say "$recipe $version: already built"
    continue
  fi
  start=$SECONDS
  src=$(fetch "$pkg" "$version")
  log="$DEPS/logs/$recipe.log"
  if ! ("recipe_$recipe" "$src" "$DEPS/build/$recipe") >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    fail "$recipe ($pkg $version) failed to build after $((SECONDS - start)) s (log: $log)"
  fi
  touch "$DEPS/stamps/$recipe"
  echo "ready $recipe $(upstream_version "$version")" >>"$DEPS/STATUS"
  say "$recipe $version built in $((SECONDS - start)) s"
done

rm -rf "$DEPS/build"
echo "$stamp" >"$DEPS/stamp"
say "all ${#entries[@]} libraries in $PREFIX in $((SECONDS - total_start)) s (stamp ${stamp:0:12})"
exit 0
}
