#!/usr/bin/env bash
# Builds the libraries of the web build once, for WebAssembly, from Debian's own source
# packages (apt-get source; scripts/setup.sh adds the deb-src entry), into a cache outside
# the clone: ${TUMBLEDOME_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/tumbledome/web-libs}.
# An unchanged machine reuses what it built. Prints the prefix of the whole set (with
# include/ and lib/) on its last line.
#
# Built from source: SDL2, SDL2_mixer (WAVE only: the game makes its sounds in memory),
# Bullet, SQLite, pugixml, Dear ImGui with its SDL2 and OpenGL ES 3 backends, and stb's
# implementations (Debian builds them into libstb; here from the installed stb headers).
# Copied from the installed headers: fmt, spdlog, nlohmann-json, GLM, CLI11, stb.
# Each is cached in a folder of its own, keyed by its source version (the installed
# versions for the headers), the compiler, the flags and its recipe below, so a change to
# one rebuilds only that one.
#
# `scripts/web-libs.sh --native` builds only Bullet, with the host's compiler and the same
# recipe and flags, for the native game (cmake/Dependencies.cmake runs it): a replay must
# play the same in both builds, so both run the same physics, calling the game's own
# math functions (engine/core/FloatMath.h) where Bullet calls the C library's.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
jobs="${TD_JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

native=0
if [ "${1:-}" = --native ]; then native=1; fi
if [ "$native" = 1 ]; then
  sources=(bullet)
  tools=(c++ cmake apt-get dpkg-source)
  cmake_wrapper=()
else
  sources=(libsdl2 libsdl2-mixer bullet sqlite3 pugixml imgui)
  tools=(emcc emcmake apt-get dpkg-source tclsh)
  cmake_wrapper=(emcmake)
fi
headers=(libfmt-dev libspdlog-dev nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev)
cflags=(-O2)

for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "web-libs: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

# What the build depends on, without downloading anything yet.
dsc_of() { apt-get source --print-uris "$1" 2>/dev/null | grep -o "'[^']*\.dsc'" | tr -d "'" | xargs -n1 basename | sed 's/%2[bB]/+/g' | sed -n 1p; }
declare -A dsc
for s in "${sources[@]}"; do
  dsc[$s]="$(dsc_of "$s")"
  if [ -z "${dsc[$s]}" ]; then
    echo "web-libs: apt finds no source package $s; run scripts/setup.sh (it adds deb-src)" >&2
    exit 1
  fi
done
# First lines are taken with sed, which reads to the end: head closes the pipe early, and
# under pipefail the writer's broken pipe (emcc, a python program, reports it) fails the script.
if [ "$native" = 1 ]; then
  compiler="$(c++ --version | sed -n 1p)"
else
  compiler="$(emcc --version | sed -n 1p)"
fi
cache="${TUMBLEDOME_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tumbledome/web-libs}"
mkdir -p "$cache"
# One build at a time in the cache (two configures, or a configure and the web build, on
# one machine would otherwise build into the same folders).
exec 9>"$cache/lock"
flock 9

# Compiles the C or C++ files given after "--" with the flags before it into $out/lib/NAME.a.
archive() {
  local name="$1"; shift
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  local objs="$work/obj-$name"
  mkdir -p "$objs" "$out/lib"
  local i=0 pids=() files=()
  for f in "$@"; do
    local o="$objs/$i.o"; i=$((i + 1))
    local cc=emcc
    case "$f" in *.cpp|*.cc) cc=em++ ;; esac
    "$cc" "${cflags[@]}" "${flags[@]}" -c "$f" -o "$o" &
    pids+=($!); files+=("$o")
    if [ ${#pids[@]} -ge "$jobs" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  done
  for p in "${pids[@]}"; do wait "$p" || return 1; done
  emar rcs "$out/lib/lib$name.a" "${files[@]}"
}

# One function per library: $src is its unpacked source, $out its prefix, $work scratch;
# $deps the prefix of what it builds on.

# SDL2, with its emscripten video (WebGL), audio (Web Audio), touch and gamepads.
build_libsdl2() {
  emcmake cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="${cflags[*]}" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$out" >/dev/null
  cmake --build "$work/build" -j "$jobs" >/dev/null
  cmake --install "$work/build" >/dev/null
}

# SDL2_mixer: the mixer and the WAVE loader; the game makes its sounds in memory.
build_libsdl2_mixer() {
  mkdir -p "$out/include/SDL2"
  cp "$src/include/SDL_mixer.h" "$out/include/SDL2/"
  archive SDL2_mixer -DMUSIC_WAV -I"$deps/include/SDL2" -I"$src/include" -I"$src/src" -I"$src/src/codecs" -- \
    "$src"/src/*.c "$src"/src/codecs/load_aiff.c "$src"/src/codecs/load_voc.c "$src"/src/codecs/music_wav.c \
    "$src"/src/codecs/mp3utils.c
}

# Bullet: the three libraries the game links. Its scalar functions (btSin, btPow, ...) call
# the game's own math in place of the C library's, so that the native and web builds of
# the physics compute the same bits (the header is the project's, found through -I$root;
# the game's build finds it the same way), and no multiply-adds are fused.
bullet_math=(cosf:Cos sinf:Sin tanf:Tan acosf:Acos asinf:Asin atanf:Atan atan2f:Atan2 expf:Exp logf:Ln powf:Pow)
build_bullet() {
  local scalar="$src/src/LinearMath/btScalar.h" pair
  for pair in "${bullet_math[@]}"; do
    grep -q "return ${pair%%:*}(" "$scalar" || { echo "web-libs: btScalar.h has no call of ${pair%%:*}" >&2; return 1; }
    sed -i "s/return ${pair%%:*}(/return Engine::${pair##*:}(/" "$scalar"
  done
  sed -i '0,/#include <math.h>/s||#include <math.h>\n#include "engine/core/FloatMath.h"|' "$scalar"
  grep -q 'engine/core/FloatMath.h' "$scalar" || { echo "web-libs: btScalar.h includes no <math.h>" >&2; return 1; }
  "${cmake_wrapper[@]}" cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="${cflags[*]} -ffp-contract=off -I$root" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=OFF -Wno-dev \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; return 1; }
  cmake --build "$work/build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$out/lib" "$out/include/bullet"
  for l in BulletDynamics BulletCollision LinearMath; do
    cp "$(find "$work/build" -name "lib$l.a" | sed -n 1p)" "$out/lib/"
  done
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$out/include/bullet/" \;)
}

# SQLite: its amalgamation, made by the source's own tools (tcl) on the host, then one
# file for WebAssembly, single-threaded and without loadable extensions.
build_sqlite3() {
  mkdir -p "$work/build" "$out/include"
  (cd "$work/build" && "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  cp "$work/build/sqlite3.h" "$out/include/"
  archive sqlite3 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -- "$work/build/sqlite3.c"
}

build_pugixml() {
  mkdir -p "$out/include"
  cp "$src/src/pugixml.hpp" "$src/src/pugiconfig.hpp" "$out/include/"
  archive pugixml -- "$src/src/pugixml.cpp"
}

# Dear ImGui with its SDL2 and OpenGL ES 3 backends. Its own copies of stb's rectangle
# packer and font rasteriser are compiled into it (Debian links them from libstb; here that
# mix read a packer context of another layout and divided by zero).
build_imgui() {
  mkdir -p "$out/include/imgui/backends"
  cp "$src"/*.h "$out/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h "$out/include/imgui/backends/"
  archive imgui -I"$src" -I"$deps/include/SDL2" -DIMGUI_IMPL_OPENGL_ES3 -- \
    "$src"/imgui.cpp "$src"/imgui_draw.cpp "$src"/imgui_tables.cpp "$src"/imgui_widgets.cpp \
    "$src"/imgui_demo.cpp "$src"/backends/imgui_impl_sdl.cpp "$src"/backends/imgui_impl_opengl3.cpp
}

# stb's implementations, one file per header as Debian's libstb has them, and the
# header-only libraries, exactly as installed.
build_headers() {
  mkdir -p "$out/include" "$work/stb"
  cp -r /usr/include/fmt /usr/include/spdlog /usr/include/nlohmann /usr/include/glm /usr/include/CLI \
    /usr/include/stb "$out/include/"
  for h in truetype rect_pack image image_write; do
    printf '#define STB_%s_IMPLEMENTATION\n#include <stb/stb_%s.h>\n' "$(echo "$h" | tr a-z A-Z)" "$h" \
      > "$work/stb/stb_$h.c"
  done
  archive stb -I"$out/include" -- "$work"/stb/*.c
}

# Builds one part into its own cache folder, keyed by what goes into it, unless it is there.
part() {
  local name="$1" source="$2" recipe="build_${1//-/_}"
  local key
  key="$({
    printf '%s\n%s\n%s\n' "$source" "$compiler" "${cflags[*]}"
    declare -f archive "$recipe"
    if [ "$name" = headers ]; then
      dpkg-query -W -f='${Package} ${Version}\n' "${headers[@]}"
    fi
    if [ "$name" = bullet ]; then
      declare -p bullet_math
      cat "$root/engine/core/FloatMath.h"
    fi
    if [ -n "${3:-}" ]; then cat "$3/key"; fi
  } | sha256sum | cut -c1-16)"
  out="$cache/$name-$key"
  if [ ! -f "$out/complete" ]; then
    echo "web-libs: building $name ($source) into $out" >&2
    work="$cache/work-$name-$key"
    deps="${3:-}"
    rm -rf "$work" "$out"
    mkdir -p "$work/src" "$out"
    if [ -n "$source" ]; then
      # The archive's signatures were checked by apt on download.
      (cd "$work/src" && apt-get source --download-only "$name" >/dev/null 2>&1 &&
        dpkg-source --no-check -x "$source" >/dev/null) ||
        { echo "web-libs: apt-get source $name failed" >&2; exit 1; }
      src="$(find "$work/src" -maxdepth 1 -mindepth 1 -type d | sed -n 1p)"
    fi
    "$recipe" || { echo "web-libs: building $name failed (scratch kept in $work)" >&2; exit 1; }
    echo "$key" > "$out/key"
    rm -rf "$work"
    touch "$out/complete"
  fi
  built+=("$out")
}

built=()
if [ "$native" = 1 ]; then
  part bullet "${dsc[bullet]}"
  echo "${built[0]}"
  exit 0
fi
part libsdl2 "${dsc[libsdl2]}"
sdl="${built[0]}"
part libsdl2-mixer "${dsc[libsdl2-mixer]}" "$sdl"
part bullet "${dsc[bullet]}"
part sqlite3 "${dsc[sqlite3]}"
part pugixml "${dsc[pugixml]}"
part imgui "${dsc[imgui]}" "$sdl"
part headers ""

# One prefix for the build: every part's include/ and lib/ together.
key="$(for b in "${built[@]}"; do basename "$b"; done | sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
if [ ! -f "$prefix/complete" ]; then
  rm -rf "$prefix"
  mkdir -p "$prefix/include" "$prefix/lib"
  for b in "${built[@]}"; do
    for d in include lib; do
      [ -d "$b/$d" ] && cp -r "$b/$d/." "$prefix/$d/"
    done
  done
  printf '%s\n' "${dsc[@]}" | sort > "$prefix/versions"
  touch "$prefix/complete"
fi
echo "$prefix"
