# The browser build's tool chain: emscripten's own CMake tool chain, plus the libraries that
# scripts/build-web-deps.sh builds into $BRIMLO_WEB_DEPS/prefix (default build/web-deps in the
# checkout). Use it as CMAKE_TOOLCHAIN_FILE.
#
# Emscripten's sysroot carries a stand-in SDL2 config that asks for its downloadable port (which
# cannot be fetched here); the prefix comes first in both the root path and the prefix path, so
# find_package() picks the libraries built from source over it.

if(DEFINED ENV{EMSCRIPTEN_ROOT})
  set(_brimlo_emscripten_root "$ENV{EMSCRIPTEN_ROOT}")
else()
  set(_brimlo_emscripten_root "/usr/share/emscripten")
endif()
if(NOT EXISTS "${_brimlo_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "web-toolchain.cmake: no emscripten at "
    "'${_brimlo_emscripten_root}' (set EMSCRIPTEN_ROOT, or run scripts/build-web-deps.sh to install it)")
endif()
# Programs run by CMake and ctest (try_run, tests) run under node. This emscripten's loader uses
# fetch() for its .wasm file whenever fetch() exists, which node 18 and later have and which fails
# on a file path there: node runs without it.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(BRIMLO_NODE NAMES node nodejs)
  if(BRIMLO_NODE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${BRIMLO_NODE};--no-experimental-fetch" CACHE STRING
      "How programs built for the browser run here")
  endif()
endif()
include("${_brimlo_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

if(NOT BRIMLO_WEB_DEPS)
  if(DEFINED ENV{BRIMLO_WEB_DEPS} AND NOT "$ENV{BRIMLO_WEB_DEPS}" STREQUAL "")
    set(BRIMLO_WEB_DEPS "$ENV{BRIMLO_WEB_DEPS}")
  else()
    get_filename_component(BRIMLO_WEB_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps" ABSOLUTE)
  endif()
endif()
set(BRIMLO_WEB_DEPS "${BRIMLO_WEB_DEPS}" CACHE PATH "Folder of the web libraries (its prefix/ is searched first)")
# try_compile projects read this file again: hand them the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRIMLO_WEB_DEPS)

list(PREPEND CMAKE_FIND_ROOT_PATH "${BRIMLO_WEB_DEPS}/prefix")
list(PREPEND CMAKE_PREFIX_PATH "${BRIMLO_WEB_DEPS}/prefix")

# emcc's optimising link runs node scripts that load the acorn module. Debian keeps it in
# /usr/share/nodejs, which a node from outside Debian does not search: every link gets that path.
if(EXISTS "/usr/share/nodejs/acorn")
  set(_brimlo_node_path "/usr/share/nodejs")
  if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
    string(APPEND _brimlo_node_path ":$ENV{NODE_PATH}")
  endif()
  set(CMAKE_C_LINKER_LAUNCHER env "NODE_PATH=${_brimlo_node_path}")
  set(CMAKE_CXX_LINKER_LAUNCHER env "NODE_PATH=${_brimlo_node_path}")
endif()
