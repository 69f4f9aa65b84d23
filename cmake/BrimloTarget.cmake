# Shared compile settings for every Brimlo target.
function(brimlo_target_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual)
  # A recorded session replays to the same frame whatever the compiler: no multiply-add is fused
  # into one rounding (GCC fuses by default wherever the target has FMA, clang within expressions).
  target_compile_options(${target} PRIVATE -ffp-contract=off)
  if(BRIMLO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(BRIMLO_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(BRIMLO_TSAN)
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
  brimlo_precompile_headers(${target})
  # With the fuzz harnesses built, every library carries libFuzzer's coverage counters, so that a
  # harness is guided by the code it feeds and not only by its own file. Programs that link these
  # libraries without libFuzzer (tests, apps) get the no-op coverage callbacks of the sanitizer
  # runtime, hence the sanitizer build only.
  get_target_property(type ${target} TYPE)
  if(BRIMLO_FUZZ AND BRIMLO_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"
     AND type MATCHES "^(STATIC|SHARED|OBJECT)_LIBRARY$")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Collects the sources of a folder (recursively), leaving out the given sub-folders.
function(brimlo_collect_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(excluded IN LISTS ARGN)
    list(FILTER found EXCLUDE REGEX "${dir}/${excluded}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The library headers nearly every file includes, parsed once per target instead of once per file:
# the standard library's most used parts, fmt, glm and nlohmann-json, and gtest for the test
# programs. Only targets of many files gain from it (a target compiles its own header first).
# Our own headers are never in it, so the layers' include rules are unaffected.
set(BRIMLO_PCH_MIN_SOURCES 12)
function(brimlo_precompile_headers target)
  if(NOT BRIMLO_PCH)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  if(count LESS BRIMLO_PCH_MIN_SOURCES)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <string> <string_view> <unordered_map> <utility> <vector>
    <fmt/format.h> <glm/glm.hpp> <nlohmann/json.hpp>)
  if(target MATCHES "_tests$")
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endfunction()
