#!/usr/bin/env bash
# Builds and runs every test: the release build, then the debug build under
# AddressSanitizer and UndefinedBehaviorSanitizer (warnings are errors in both), then the
# web build (its libraries from the cache outside the clone, built once) with its tests
# under node and in headless browsers, then the conventions (scripts/check-style.sh:
# the naming rules and the layout).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${TD_JOBS:-$(nproc)}"
for preset in release debug; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs" --timeout 600
done
echo "== web: build"
scripts/web.sh build
echo "== web: tests under node and in the browsers"
(cd tests/web && node --test --test-concurrency=1 ./*.test.mjs)
echo "== conventions"
scripts/check-style.sh --format --jobs "$jobs"
