#!/usr/bin/env bash
# Installs, from Debian's packages, what building and testing Tumbledome needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # engine libraries
  libfmt-dev libspdlog-dev nlohmann-json3-dev libglm-dev libcli11-dev
  libsqlite3-dev libbullet-dev libpugixml-dev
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
  # aggregation scripts
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
