#!/usr/bin/env bash
# Writes the headless reports of seeds 1..N (default 20) into a folder, wall time left out,
# so that a change meant to keep play the same can be checked with `diff -r`:
#
#   scripts/reports.sh before/            # on the tree before the change
#   scripts/reports.sh after/             # after it
#   diff -r before/ after/ && echo same
#
# TD_BINARY picks the program (default build/release/app/tumbledome); further arguments
# after the folder go to every run (for example --stage 2 or --arena assets/arena/goals.json).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: scripts/reports.sh FOLDER [tumbledome arguments...]}"
shift
binary="${TD_BINARY:-build/release/app/tumbledome}"
seeds="${TD_SEEDS:-20}"
mkdir -p "$out"
run_seed() {
  local seed="$1"; shift
  local data
  data="$(mktemp -d)"
  "$binary" --headless --seed "$seed" --data-dir "$data" --report - "$@" \
    | grep -v '"wallSeconds"' >"$out/seed-$seed.json"
  rm -rf "$data"
}
pids=()
for seed in $(seq 1 "$seeds"); do
  run_seed "$seed" "$@" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
