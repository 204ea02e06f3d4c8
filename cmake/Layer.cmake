# Shared compile settings for every target of the project.
function(td_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wno-unused-parameter
    # No multiply-adds fused behind the code's back: a fused one rounds once where the
    # source rounds twice, and the native and web builds must compute the same bits.
    -ffp-contract=off)
  if(TD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(EMSCRIPTEN)
    # The game throws and catches (bad data, a refused save): WebAssembly builds leave
    # exceptions off unless asked.
    target_compile_options(${target} PRIVATE -fexceptions
      # Its libc++ has C++20 coroutines only as <experimental/coroutine> (engine/core/Coroutine.h).
      -Wno-deprecated-experimental-coroutine)
    target_link_options(${target} PRIVATE -fexceptions)
  endif()
  if(TD_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(TD_FUZZ)
    # Coverage for libFuzzer in every library the targets link, with the sanitizers that
    # turn a quiet fault into a finding. clang 14 cannot emit the function-type check's
    # prologue data for split coroutines in coverage sections ("Cannot represent a
    # difference across sections"), so that one check is left out.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
      -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer
      # GCC's default, which the engine's sized deletes rely on.
      -fsized-deallocation)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Every folder of the game is one library, and the libraries stand in one order, lowest
# first: engine, foundation, match, arena, characters, results, camera, services, ui,
# content, then the executable. A folder may include only folders below it, and the
# build makes that true rather than hoping for it: a library does not see the whole
# source tree, only a folder of its own in the build tree holding a link to its sources
# (`<build>/layers/<library>/<folder>`), and it passes that folder on to whoever links
# it. So `#include "characters/Character.h"` compiles in a library that links
# td_characters (directly or through a layer above it) and fails everywhere else.

# Makes `folders` (absolute paths inside the source tree) visible to `target` and to
# whatever links it, under their paths relative to the source tree.
function(td_stage_includes target scope)
  set(stage ${PROJECT_BINARY_DIR}/layers/${target})
  foreach(folder ${ARGN})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
    get_filename_component(parent ${stage}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${folder} ${stage}/${relative} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${stage})
endfunction()

# A layer is one static library made of every source under its folder, so that
# adding a file to a subsystem needs no build edit. Its DEPS must be layers declared
# before it (the order above), so a dependency running back up fails at configure time.
function(td_layer name)
  cmake_parse_arguments(L "" "" "DEPS;FOLDERS" ${ARGN})
  if(NOT L_FOLDERS)
    set(L_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  foreach(dep ${L_DEPS})
    if(dep MATCHES "^td_" AND NOT TARGET ${dep})
      message(FATAL_ERROR "Layer ${name} depends on ${dep}, which is not below it: the layers "
        "run one way, lowest first (see docs/architecture.md)")
    endif()
  endforeach()
  set(sources)
  foreach(folder ${L_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    td_stage_includes(${name} PUBLIC ${L_FOLDERS})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    td_target_settings(${name})
  else()
    add_library(${name} INTERFACE)
    td_stage_includes(${name} INTERFACE ${L_FOLDERS})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()
