#!/usr/bin/env bash
# Proves that the layers run one way: every probe target (tests/CMakeLists.txt) compiles
# one include from a library's point of view. A probe named *_allowed must build; every
# other one reaches a layer above its own and must fail, for want of that very header.
#
#   tests/layers/wrong_include_test.sh BUILD_DIR PROBE:HEADER...
set -uo pipefail
build="$1"
shift
status=0
for probe in "$@"; do
  target="${probe%%:*}"
  header="${probe#*:}"
  output="$(cmake --build "$build" --target "$target" 2>&1)"
  built=$?
  if [[ "$target" == *_allowed ]]; then
    if [ "$built" -ne 0 ]; then
      echo "FAIL: $target should build (it includes $header from below):"
      echo "$output" | tail -n 5
      status=1
    else
      echo "ok: $target builds"
    fi
  elif [ "$built" -eq 0 ]; then
    echo "FAIL: $target built, so its layer can include $header from above"
    status=1
  elif ! grep -q "$header: No such file or directory" <<<"$output"; then
    echo "FAIL: $target failed for another reason than the missing $header:"
    echo "$output" | tail -n 5
    status=1
  else
    echo "ok: $target cannot include $header"
  fi
done
exit $status
