#!/usr/bin/env bash
# The browser build.
#   scripts/web.sh build   builds the site into build/web/ (the libraries once, into a cache
#                          outside the clone: scripts/web-libs.sh)
#   scripts/web.sh [PORT]  builds, then serves build/web/ on 127.0.0.1:PORT (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${TD_JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

build() {
  local libs
  libs="$(TD_JOBS="$jobs" scripts/web-libs.sh | tail -1)"
  cmake --preset web -DTD_WEB_LIBS="$libs" >/dev/null
  cmake --build --preset web -j "$jobs"
}

case "${1:-}" in
  build) build ;;
  ""|[0-9]*)
    build
    port="${1:-8080}"
    echo "Tumbledome: http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 scripts/serve-web.py build/web "$port"
    ;;
  *) echo "usage: scripts/web.sh [build|PORT]" >&2; exit 2 ;;
esac
