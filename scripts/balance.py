#!/usr/bin/env python3
"""Plays seeded headless matches and prints the balance figures.

    scripts/balance.py [--matches 50] [--jobs 8] [--stage 0..3] [--binary build/release/app/tumbledome]

Each seed plays one match in its own process (a fresh save every time, set to --stage:
0 first turn, 1 quarter, 2 semi final, 3 final), so the figures are those of that stage
with the shipped configuration and arena. --stages 0 1 2 3 prints one column per stage.
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile


def play(binary, seed, stage, extra):
    with tempfile.TemporaryDirectory(prefix="td-balance-") as data:
        out = subprocess.run(
            [binary, "--headless", "--seed", str(seed), "--matches", "1", "--report", "-", "--data-dir", data,
             "--stage", str(stage)] + extra,
            capture_output=True, text=True, check=False)
        if out.returncode != 0:
            raise RuntimeError(f"seed {seed}: exit {out.returncode}: {out.stderr.strip()[-300:]}")
        report = json.loads(out.stdout)
        log = os.path.join(data, "tumbledome.log")
        lines = open(log, encoding="utf-8", errors="replace").read() if os.path.exists(log) else ""
        report["noWaveSpawnPointLines"] = lines.count("No more wave spawn points available")
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--matches", type=int, default=50)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--stage", type=int, default=0, choices=range(4))
    parser.add_argument("--stages", type=int, nargs="+", choices=range(4), help="several stages, one column each")
    parser.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "release", "app",
                                                         "tumbledome"))
    parser.add_argument("extra", nargs="*", help="more arguments for tumbledome (after --)")
    args = parser.parse_args()

    seeds = range(args.first_seed, args.first_seed + args.matches)
    stages = args.stages or [args.stage]
    columns = []
    for stage in stages:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            reports = list(pool.map(lambda s: play(args.binary, s, stage, args.extra), seeds))
        columns.append(figures(reports))
    names = ["1st turn", "Quarter", "Semi Final", "Final"]
    header = [""] + [names[s] for s in stages] if len(stages) > 1 else None
    width = max(len(name) for name, _ in columns[0])
    if header:
        print(f"{'':<{width}}  " + "  ".join(f"{h:>10}" for h in header[1:]))
    for i, (name, _) in enumerate(columns[0]):
        print(f"{name:<{width}}  " + "  ".join(f"{c[i][1]:>10}" for c in columns))
    return 0


def figures(reports):
    rounds = [r for rep in reports for m in rep["matches"] for r in m["rounds"]]
    matches = [m for rep in reports for m in rep["matches"]]
    passes = [r["bombPasses"] for r in rounds]
    by_timer = sum(1 for r in rounds if r["endCause"] == "timer")
    by_knockout = sum(1 for r in rounds if r["endCause"] == "knockout")
    wins = sum(1 for m in matches if m["result"] == "win")
    slow = max((rep.get("longestSlowSeconds", 0.0) for rep in reports), default=0.0)
    errors = sum(rep["errors"] for rep in reports)
    warnings = sum(rep["warnings"] for rep in reports)
    pushes = statistics.mean(r["pushes"] for r in rounds) if rounds else 0
    slams = statistics.mean(r["slams"] for r in rounds) if rounds else 0
    no_points = sum(rep["noWaveSpawnPointLines"] for rep in reports)

    def per_round(key):
        values = [r.get(key, 0) for r in rounds]
        median = statistics.median(values) if values else 0
        share = 100.0 * sum(1 for v in values if v > 0) / max(1, len(values))
        return f"median {median}, in {share:.0f} % of rounds"

    rows = [
        ("matches", f"{len(matches)}"),
        ("rounds", f"{len(rounds)}"),
        ("bomb passes per round, median", f"{statistics.median(passes) if passes else 0}"),
        ("rounds ended by the clock", f"{100.0 * by_timer / max(1, len(rounds)):.0f} %"),
        ("rounds ended by a knock-out", f"{100.0 * by_knockout / max(1, len(rounds)):.0f} %"),
        ("autopilot wins", f"{100.0 * wins / max(1, len(matches)):.0f} %"),
        ("pushes per round, mean", f"{pushes:.2f}"),
        ("slams per round, mean", f"{slams:.2f}"),
        ("surfs per round", per_round("surfs")),
        ("wave jumps per round", per_round("waveJumps")),
        ("bumps per round", per_round("bumps")),
        ("collision knock-outs per round", per_round("collisionKills")),
        ("\"No more wave spawn points available\" log lines", f"{no_points}"),
        ("longest stretch a living non-holder stayed below 0.5 m/s", f"{slow:.2f} s"),
        ("error log lines", f"{errors}"),
        ("warning log lines", f"{warnings}"),
    ]
    return rows


if __name__ == "__main__":
    sys.exit(main())
