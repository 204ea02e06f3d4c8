#!/usr/bin/env bash
# Checks the conventions of docs/conventions.md with the tools that encode them:
# clang-tidy's naming rules (.clang-tidy at the top and in engine/ and foundation/) over
# every source of the layers and the executable, and, with --format, clang-format's
# layout (.clang-format) over every source and header of the tree.
#
#   scripts/check-style.sh [--format] [--fix] [--jobs N] [--build DIR] [FILE...]
#
# --fix lets clang-tidy rename what it finds (declarations and every use it sees), for a
# commit of names only; build and test after it.
# The naming check needs a configured build for its compile commands (default
# build/release, configured with the release preset when absent). Files given on the
# command line are checked instead of the whole tree. Exits 1 when anything is found.
set -euo pipefail
cd "$(dirname "$0")/.."
format=0
fix=
jobs="${TD_JOBS:-$(nproc)}"
build=build/release
files=()
while [ $# -gt 0 ]; do
  case "$1" in
    --format) format=1 ;;
    --fix) fix=1 ;;
    --jobs) jobs="$2"; shift ;;
    --build) build="$2"; shift ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) files+=("$1") ;;
  esac
  shift
done

tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
runner="$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)"
if [ -z "$tidy" ] || [ -z "$runner" ]; then
  echo "check-style: clang-tidy is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  cmake --preset release >/dev/null
fi

layers='(engine|foundation|match|arena|characters|results|camera|services|ui|content|app)'
status=0
echo "== naming (clang-tidy)"
if [ ${#files[@]} -gt 0 ]; then
  sources=()
  for f in "${files[@]}"; do [[ "$f" == *.cpp ]] && sources+=("$f"); done
  pattern="$(printf '%s|' "${sources[@]}")"
  pattern="${pattern%|}"
else
  pattern="$PWD/$layers/"
fi
if [ -n "$pattern" ]; then
  log="$(mktemp)"
  # The compile commands are GCC's: clang's own warnings are left to the compilers'
  # builds, and the engine's sized deletes need what GCC does by default.
  if ! "$runner" -clang-tidy-binary "$tidy" -p "$build" -j "$jobs" -quiet ${fix:+-fix} \
      -extra-arg=-Wno-everything -extra-arg=-fsized-deallocation "$pattern" >"$log" 2>&1; then
    status=1
  fi
  # One line per finding, each once (a header's finding comes from every source that
  # includes it), with the path from the top of the tree.
  sed -E "s/\x1b\\[[0-9;]*m//g" "$log" | grep -E "error: .*\[readability-identifier-naming" | sed -E "s#^.*/layers/td_[a-z_]+/##; s#^$PWD/##" | sort -u || true
  # Anything else (a source clang cannot read) is shown too: the check must not pass blind.
  sed -E "s/\x1b\\[[0-9;]*m//g" "$log" | grep -E "error: " | grep -v "readability-identifier-naming" | sort -u | head -20 || true
  rm -f "$log"
fi

if [ "$format" -eq 1 ]; then
  echo "== layout (clang-format)"
  formatter="$(command -v clang-format-14 || command -v clang-format || true)"
  if [ -z "$formatter" ]; then
    echo "check-style: clang-format is not installed (scripts/setup.sh installs it)" >&2
    exit 2
  fi
  if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
  fi
  "$formatter" --dry-run -Werror "${files[@]}" || status=1
fi
[ "$status" -eq 0 ] && echo "check-style: clean"
exit $status
