#!/usr/bin/env bash
# Fuzzes every authored-file reader, the replay reader and the report writer with libFuzzer.
#
#   scripts/fuzz.sh [SECONDS]     each target runs SECONDS (default 60)
#
# Builds the `fuzz` preset (clang, AddressSanitizer and UndefinedBehaviorSanitizer),
# seeds each target's corpus from the shipped assets, and runs the targets at low
# priority, TD_FUZZ_JOBS at a time (default 4). Every input that stops a target is
# written to fuzz/crashers/<target>/, which the ordinary tests replay: keep it in the
# tree and fix what it found. Prints, per target, the executions, the coverage reached
# (edges and features) and the inputs kept; exits 1 when any target found something.
# The corpora grow in build/fuzz/corpus/ and are reused by the next run; logs are in
# build/fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]   (a whole number of seconds per target)" >&2
  exit 2
fi
jobs="${TD_FUZZ_JOBS:-4}"
targets=(game_config arena_layout animator tree_script names report replay)
declare -A seeds=(
  [game_config]="config/game_config.json"
  [arena_layout]="arena/default_arena.json"
  [animator]="animators/character.json animators/camera.json animators/fade_cover.json"
  [tree_script]="ai/opponent.xml ai/autopilot.xml"
  [names]="names/opponents.txt"
  [report]="names/opponents.txt"
  [replay]="../fuzz/seeds/replay/short-match.tdreplay ../fuzz/seeds/replay/window-match.tdreplay"
)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${TD_JOBS:-5}" >/dev/null

out=build/fuzz
mkdir -p "$out/logs" "$out/dict"
run_target() {
  local target="$1"
  local corpus="$out/corpus/$target" kept="fuzz/crashers/$target" dict="$out/dict/$target.dict"
  mkdir -p "$corpus" "$kept"
  for seed in ${seeds[$target]}; do cp -n "assets/$seed" "$corpus/seed-$(basename "$seed")"; done
  # The quoted words of the shipped files (keys, state and task names) and a few values
  # at the edges, so that mutations speak the files' language.
  {
    for seed in ${seeds[$target]}; do grep -aoE '"[A-Za-z_][A-Za-z0-9_ ]*"' "assets/$seed" || true; done
    for seed in ${seeds[$target]}; do grep -aoE '<[A-Za-z]+' "assets/$seed" | sed 's/.*/"&"/' || true; done
    printf '%s\n' '"1e400"' '"-1e999"' '"1e-46"' '"3e38"' '"2147483648"' '"null"' '"true"' '"\xff"' '"\xc3"'
  } | sort -u > "$dict"
  find "$kept" -type f | sort > "$out/logs/$target.before"
  nice -n 19 "$out/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 \
    -timeout=10 -dict="$dict" -artifact_prefix="$kept/" -print_final_stats=1 "$corpus" \
    > "$out/logs/$target.log" 2>&1 || true
}
export -f run_target
export out seconds
for target in "${targets[@]}"; do
  printf '%s\0' "$target"
done | SEEDS_DECL="$(declare -p seeds)" xargs -0 -P "$jobs" -I{} bash -c 'eval "$SEEDS_DECL"; run_target "$1"' _ {}

status=0
printf '%-13s %12s %8s %8s %6s\n' target executions edges features kept
for target in "${targets[@]}"; do
  log="$out/logs/$target.log"
  execs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | awk '{print $2}' | tail -1)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  edges=$(awk '{print $2}' <<<"$cov")
  features=$(awk '{print $4}' <<<"$cov")
  find "fuzz/crashers/$target" -type f | sort > "$out/logs/$target.after"
  found=$(comm -13 "$out/logs/$target.before" "$out/logs/$target.after" | wc -l)
  printf '%-13s %12s %8s %8s %6s\n' "$target" "${execs:-?}" "${edges:-?}" "${features:-?}" "$found"
  if [ "$found" -ne 0 ] || [ -z "$execs" ]; then status=1; fi
done
exit "$status"
