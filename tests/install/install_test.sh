#!/usr/bin/env bash
# Builds the game out of the source tree, installs it into a temporary prefix, moves the
# prefix elsewhere, and plays a headless match with the installed program from another
# working directory: it must find its installed data by itself.
#
#   tests/install/install_test.sh SOURCE_DIR
set -euo pipefail
src="$(cd "$1" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/td-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTD_BUILD_TESTS=OFF \
  -DTD_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$work/prefix" "${launcher[@]}" > "$work/configure.log"
# Only the game: the libraries it links and the program.
cmake --build "$work/build" --target tumbledome -j "${TD_JOBS:-4}" > "$work/build.log"
cmake --install "$work/build" > "$work/install.log"

app_id=org.tumbledome.Tumbledome
for file in bin/tumbledome share/tumbledome/assets/config/game_config.json \
    share/tumbledome/assets/names/opponents.txt share/applications/$app_id.desktop \
    share/icons/hicolor/scalable/apps/$app_id.svg share/metainfo/$app_id.metainfo.xml; do
  if [ ! -f "$work/prefix/$file" ]; then echo "not installed: $file" >&2; exit 1; fi
done

mv "$work/prefix" "$work/moved"
cd /
status=0
env -u TUMBLEDOME_ASSETS "$work/moved/bin/tumbledome" --headless --matches 1 --seed 4 \
  --report "$work/report.json" --data-dir "$work/data" > "$work/out.log" 2> "$work/err.log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the installed game exited with status $status:" >&2
  cat "$work/err.log" >&2
  exit 1
fi
if ! grep -qF "Authored data from $work/moved/share/tumbledome/assets" "$work/err.log"; then
  echo "the installed game did not use its installed data:" >&2
  grep -F "Authored data" "$work/err.log" >&2 || true
  exit 1
fi
python3 - "$work/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
assert len(report["matches"]) == 1, report["matches"]
assert report["errors"] == 0, report["errors"]
PY
echo "installed, moved and played one match"
