#!/usr/bin/env bash
# Builds the release game and plays it (headless when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "${TD_JOBS:-$(nproc)}" --target tumbledome
exec ./build/release/app/tumbledome "$@"
