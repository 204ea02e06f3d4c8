# Shared compile settings for every target of the project.
function(td_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wno-unused-parameter)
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

# A layer is one static library made of every source under its folder, so that
# adding a file to a subsystem needs no build edit.
function(td_layer name)
  cmake_parse_arguments(L "" "" "DEPS;FOLDERS" ${ARGN})
  if(NOT L_FOLDERS)
    set(L_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources)
  foreach(folder ${L_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    td_target_settings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()
