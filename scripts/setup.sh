#!/usr/bin/env bash
# Installs, from Debian's packages, what building and testing Tumbledome needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # engine libraries
  libfmt-dev libspdlog-dev nlohmann-json3-dev libglm-dev libcli11-dev
  libsqlite3-dev libpugixml-dev
  # window, drawing, sound, and software GL for screenshots without a display
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev libstb-dev fonts-dejavu-core
  libgl1-mesa-dri libegl-mesa0 xvfb xauth
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing (the fuzz preset): clang and its libFuzzer and sanitizer runtimes
  clang-14 libclang-rt-14-dev
  # the conventions' checks (scripts/check-style.sh): naming, its fixes, layout
  clang-tidy-14 clang-tools-14 clang-format-14
  # packaging checks: the desktop entry's and the AppStream metadata's validators
  desktop-file-utils appstream
  # aggregation scripts, and the local server of the web build
  python3
  # the web build: the WebAssembly toolchain, the tools that build the libraries from
  # Debian's source packages (tcl makes SQLite's amalgamation), the icon's PNG sizes,
  # and the browsers and node that the browser tests drive
  emscripten dpkg-dev tcl librsvg2-bin chromium firefox-esr nodejs
)
# npm comes with some builds of node; Debian's node needs its own package.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
updated=0

# The web build compiles the libraries Debian ships no WebAssembly build of from Debian's
# own source packages (scripts/web-libs.sh): apt needs a deb-src entry for the release
# this machine already uses, with the same archive and key.
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    grep -q '^Types: *deb$' "$f" || continue
    echo "setup: adding source packages beside $f"
    sed 's/^Types: *deb$/Types: deb-src/' "$f" |
      "${sudo_cmd[@]}" tee "/etc/apt/sources.list.d/tumbledome-src-$(basename "$f")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    echo "setup: adding source packages beside /etc/apt/sources.list"
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tumbledome-src.list >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  updated=1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  [ "$updated" = 1 ] || "${sudo_cmd[@]}" apt-get update -qq
  # apt may be held for a moment by another install on the same machine: retry.
  for attempt in 1 2 3 4 5 6; do
    if "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
      break
    fi
    [ "$attempt" = 6 ] && exit 1
    sleep 10
  done
fi

# The browser tests' driver, pinned by tests/web/package-lock.json, from npm's registry
# (it drives the chromium installed above and downloads no browser of its own).
web_tests="$(dirname "$0")/../tests/web"
if [ -f "$web_tests/package-lock.json" ] && [ ! -d "$web_tests/node_modules/puppeteer-core" ]; then
  echo "setup: installing the browser tests' node packages"
  (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
