"""The balance figures of seeded headless matches and the band each one must keep.

One place for both: scripts/balance.py prints the figures, and the balance test of the
suite (balance.py --check) fails when one leaves its band. Every figure is counted from
the reports' keys, never from the wording of log lines.

A band is (low, high) with None for an open end; a figure outside it fails the check.
"""
import statistics

STAGE_NAMES = ["1st turn", "Quarter", "Semi Final", "Final"]

# The autopilot (a casual player) wins most matches at the first turn and fewer and fewer
# as the opponents sharpen, down to fewer than half in the final.
AUTOPILOT_WINS = {0: (70.0, 90.0), 1: (55.0, 80.0), 2: (45.0, 70.0), 3: (35.0, 45.0)}


def _rounds(reports):
    return [r for rep in reports for m in rep["matches"] for r in m["rounds"]]


def _matches(reports):
    return [m for rep in reports for m in rep["matches"]]


def _share(rounds, test):
    """Percentage of rounds for which test(round) holds."""
    return 100.0 * sum(1 for r in rounds if test(r)) / max(1, len(rounds))


def _median(values):
    return statistics.median(values) if values else 0


class Figure:
    def __init__(self, name, unit, compute, band=None, arenas=("plain", "goals")):
        self.name = name
        self.unit = unit
        self.compute = compute
        self.band = band  # (low, high), a function of the stage giving one, or None
        self.arenas = arenas

    def band_for(self, stage):
        return self.band(stage) if callable(self.band) else self.band

    def shown(self, value):
        if isinstance(value, float):
            text = f"{value:.0f}" if self.unit == "%" else f"{value:.2f}"
        else:
            text = f"{value}"
        return f"{text} {self.unit}".strip()


def _bound(value, open_end):
    return open_end if value is None else f"{value:g}"


def _goal_rounds(team=None):
    def share(reports):
        rounds = [r for r in _rounds(reports) if "goals" in r]
        if team is None:
            return _share(rounds, lambda r: sum(r["goals"].values()) > 0)
        return _share(rounds, lambda r: r["goals"][team] > 0)
    return share


FIGURES = [
    Figure("matches", "", lambda reps: len(_matches(reps))),
    Figure("rounds", "", lambda reps: len(_rounds(reps))),
    Figure("bomb passes per round, median", "", lambda reps: _median([r["bombPasses"] for r in _rounds(reps)]),
           (4, None)),
    Figure("rounds ended by the clock", "%", lambda reps: _share(_rounds(reps), lambda r: r["endCause"] == "timer"),
           (60.0, 95.0)),
    Figure("rounds ended by a knock-out", "%",
           lambda reps: _share(_rounds(reps), lambda r: r["endCause"] == "knockout")),
    Figure("autopilot wins", "%",
           lambda reps: 100.0 * sum(1 for m in _matches(reps) if m["result"] == "win") / max(1, len(_matches(reps))),
           lambda stage: AUTOPILOT_WINS[stage], arenas=("plain",)),
    Figure("pushes per round, mean", "", lambda reps: round(statistics.mean(r["pushes"] for r in _rounds(reps)), 2)
           if _rounds(reps) else 0),
    Figure("slams per round, mean", "", lambda reps: round(statistics.mean(r["slams"] for r in _rounds(reps)), 2)
           if _rounds(reps) else 0),
    Figure("rounds with a surf", "%", lambda reps: _share(_rounds(reps), lambda r: r["surfs"] > 0),
           (100.0 / 3.0, None), arenas=("plain",)),
    Figure("rounds with a jump from a crest", "%", lambda reps: _share(_rounds(reps), lambda r: r["waveJumps"] > 0),
           (20.0, None), arenas=("plain",)),
    Figure("rounds with a bumper throw", "%", lambda reps: _share(_rounds(reps), lambda r: r["bumps"] > 0)),
    Figure("rounds with a collision knock-out", "%",
           lambda reps: _share(_rounds(reps), lambda r: r["collisionKills"] > 0), (10.0, None)),
    Figure("rounds with a goal", "%", _goal_rounds(), (50.0, None), arenas=("goals",)),
    Figure("rounds with a goal of Team1", "%", _goal_rounds("Team1"), (20.0, None), arenas=("goals",)),
    Figure("rounds with a goal of Team2", "%", _goal_rounds("Team2"), (20.0, None), arenas=("goals",)),
    Figure("wave spawn attempts with every point taken", "",
           lambda reps: sum(r.get("waveSpawnsMissed", 0) for r in _rounds(reps)), (0, 0), arenas=("plain",)),
    Figure("longest stretch a living non-holder stayed below 0.5 m/s", "s",
           lambda reps: max((rep.get("longestSlowSeconds", 0.0) for rep in reps), default=0.0), (None, 5.0)),
    Figure("error log lines", "", lambda reps: sum(rep["errors"] for rep in reps), (0, 0)),
    Figure("warning log lines", "", lambda reps: sum(rep["warnings"] for rep in reps)),
]


def figures(reports, arena):
    """[(figure, value)] of the figures that apply to this arena ("plain" or "goals")."""
    return [(f, f.compute(reports)) for f in FIGURES if arena in f.arenas]


def out_of_band(reports, stage, arena):
    """Lines naming each figure outside its band, empty when all hold."""
    faults = []
    for figure, value in figures(reports, arena):
        band = figure.band_for(stage)
        if band is None:
            continue
        low, high = band
        if (low is not None and value < low) or (high is not None and value > high):
            faults.append(f"{STAGE_NAMES[stage]}: {figure.name} is {figure.shown(value)}, "
                          f"outside {_bound(low, '-inf')}..{_bound(high, 'inf')}")
    return faults
