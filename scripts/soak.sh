#!/usr/bin/env bash
# Plays many headless matches under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/soak.sh [MATCHES]     play MATCHES matches in all (default 100)
#
# Builds the `debug` preset, then runs the game headless, TD_SOAK_JOBS processes at a time
# (default 4) at low priority, each playing TD_SOAK_PER_RUN matches in a row (default 4,
# so the way from one match to the next is soaked too) with its own seed and data
# directory. A process that runs longer than TD_SOAK_TIMEOUT seconds (default 900) is a
# hang. Prints the matches played, the sanitizer reports, the error lines, the crashes
# and the hangs; exits 1 unless all but the first are zero. Logs and reports are kept in
# build/debug/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
matches="${1:-100}"
if ! [[ "$matches" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/soak.sh [MATCHES]   (a whole number of matches)" >&2
  exit 2
fi
jobs="${TD_SOAK_JOBS:-4}"
per_run="${TD_SOAK_PER_RUN:-4}"
timeout_s="${TD_SOAK_TIMEOUT:-900}"

cmake --preset debug >/dev/null
cmake --build --preset debug -j "${TD_JOBS:-5}" --target tumbledome >/dev/null

out=build/debug/soak
rm -rf "$out"
mkdir -p "$out"
# Copies of the program and its data, so that a rebuild or a change of the tree while the
# soak runs does not change what it plays.
cp build/debug/app/tumbledome "$out/tumbledome"
cp -r assets "$out/assets"
runs=$(( (matches + per_run - 1) / per_run ))
play() {
  local run="$1"
  local first=$(( run * per_run ))
  local count=$(( matches - first < per_run ? matches - first : per_run ))
  local seed=$(( 1000 + run ))
  local status=0
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    timeout --kill-after=30 "$timeout_s" nice -n 19 "$out/tumbledome" --headless \
    --matches "$count" --seed "$seed" --assets "$out/assets" --data-dir "$out/data-$run" \
    --report "$out/report-$run.json" \
    > "$out/out-$run.log" 2> "$out/err-$run.log" || status=$?
  echo "$status" > "$out/status-$run"
}
export -f play
export out matches per_run timeout_s
seq 0 $(( runs - 1 )) | xargs -P "$jobs" -I{} bash -c 'play "$1"' _ {}

played=0; sanitizer=0; errors=0; crashes=0; hangs=0
for (( run = 0; run < runs; run++ )); do
  status=$(cat "$out/status-$run")
  err="$out/err-$run.log"
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    hangs=$(( hangs + 1 ))
  elif [ "$status" -ne 0 ]; then
    crashes=$(( crashes + 1 ))
  fi
  sanitizer=$(( sanitizer + $(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$err" || true) ))
  errors=$(( errors + $(grep -c '^\[error\]' "$err" || true) ))
  if [ -s "$out/report-$run.json" ]; then
    played=$(( played + $(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["matches"]))' \
      "$out/report-$run.json" 2>/dev/null || echo 0) ))
  fi
done
printf 'matches %d of %d\nsanitizer reports %d\nerror lines %d\ncrashes %d\nhangs %d\n' \
  "$played" "$matches" "$sanitizer" "$errors" "$crashes" "$hangs"
if [ "$played" -ne "$matches" ] || [ $(( sanitizer + errors + crashes + hangs )) -ne 0 ]; then exit 1; fi
