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
