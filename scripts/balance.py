#!/usr/bin/env python3
"""Plays seeded headless matches and prints the balance figures.

    scripts/balance.py [--matches 50] [--jobs 8] [--stage 0..3 | --stages 0 1 2 3] [--goals]
                       [--check] [--binary build/release/app/tumbledome] [-- tumbledome arguments]

Each seed plays one match in its own process (a fresh save every time, set to --stage:
0 first turn, 1 quarter, 2 semi final, 3 final, so a returning player's), so the figures
are those of that stage with the shipped configuration and arena. --stages prints one
column per stage; --goals plays the goals arena. The figures and their bands live in
scripts/balance_figures.py; --check exits with status 1, naming each figure out of its
band (the suite's balance test runs it).
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import balance_figures  # noqa: E402

GOALS_ARENA = os.path.join("arena", "goals.json")


def play(binary, seed, stage, extra):
    with tempfile.TemporaryDirectory(prefix="td-balance-") as data:
        out = subprocess.run(
            [binary, "--headless", "--seed", str(seed), "--matches", "1", "--report", "-", "--data-dir", data,
             "--stage", str(stage)] + extra,
            capture_output=True, text=True, check=False)
        if out.returncode != 0:
            raise RuntimeError(f"seed {seed}: exit {out.returncode}: {out.stderr.strip()[-300:]}")
        return json.loads(out.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--matches", type=int, default=50)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--stage", type=int, default=0, choices=range(4))
    parser.add_argument("--stages", type=int, nargs="+", choices=range(4), help="several stages, one column each")
    parser.add_argument("--goals", action="store_true", help="play the goals arena")
    parser.add_argument("--check", action="store_true", help="exit 1 when a figure is out of its band")
    parser.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "release", "app",
                                                         "tumbledome"))
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"),
                        help="the authored data the goals arena is taken from")
    parser.add_argument("extra", nargs="*", help="more arguments for tumbledome (after --)")
    args = parser.parse_args()

    seeds = range(args.first_seed, args.first_seed + args.matches)
    stages = args.stages or [args.stage]
    arena = "goals" if args.goals else "plain"
    extra = list(args.extra) + (["--arena", os.path.join(args.assets, GOALS_ARENA)] if args.goals else [])
    columns = []
    faults = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for stage in stages:
            reports = list(pool.map(lambda s, st=stage: play(args.binary, s, st, extra), seeds))
            columns.append(balance_figures.figures(reports, arena))
            faults += balance_figures.out_of_band(reports, stage, arena)
    names = [f.name for f, _ in columns[0]]
    width = max(len(name) for name in names)
    print(f"{'goals arena' if args.goals else '':<{width}}  " +
          "  ".join(f"{balance_figures.STAGE_NAMES[s]:>10}" for s in stages))
    for i, name in enumerate(names):
        print(f"{name:<{width}}  " + "  ".join(f"{c[i][0].shown(c[i][1]):>10}" for c in columns))
    if args.check:
        for fault in faults:
            print(f"out of band: {fault}", file=sys.stderr)
        return 1 if faults else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
