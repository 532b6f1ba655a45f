#!/usr/bin/env python3
"""Runs every benchmark program of a benchmark build and ends with the table of bench/goals.py.

    scripts/run-benchmarks.py <benchmark build folder> [--filter REGEX]
    scripts/run-benchmarks.py <benchmark build folder> --table-only

Each program prints its own lines as it goes (the long ones also their progress) and leaves its
results as JSON in <build>/bench-results/<program>.json, which the table reads. --filter runs the
programs whose name matches (the table keeps the others' earlier results); --table-only prints the
table of the results already there. Programs whose name ends in _display run on an X display
(scripts/with-display.sh: the session's, else a virtual one).
Exits non-zero when a program fails; a missed goal only shows in the table.
"""
import argparse
import importlib.util
import json
import math
import os
import pathlib
import re
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
TIME_UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


class NotMeasured(Exception):
    pass


class Results:
    """The JSON results of the programs, by program and benchmark name."""

    def __init__(self, folder):
        self.runs = {}
        for file in sorted(folder.glob("*.json")):
            try:
                data = json.loads(file.read_text())
            except (OSError, ValueError):
                continue
            self.runs[file.stem] = {b["name"]: b for b in data.get("benchmarks", [])
                                    if b.get("run_type", "iteration") == "iteration" and not b.get("error_occurred")}
        self.unit = "s"

    def _run(self, program, benchmark):
        try:
            return self.runs[program][benchmark]
        except KeyError:
            raise NotMeasured(f"{program} {benchmark}") from None

    def _time(self, program, benchmark, key, unit=None):
        run = self._run(program, benchmark)
        seconds = run[key] * TIME_UNITS[run.get("time_unit", "ns")]
        return seconds / TIME_UNITS[unit or self.unit]

    def cpu(self, program, benchmark):
        return self._time(program, benchmark, "cpu_time")

    def real(self, program, benchmark):
        return self._time(program, benchmark, "real_time")

    def counter(self, program, benchmark, name):
        run = self._run(program, benchmark)
        if name not in run:
            raise NotMeasured(f"{program} {benchmark} {name}")
        return run[name]

    def ratio(self, a, b):
        return a / b

    def growth(self, program, small, large, n_small, n_large):
        t_small = self._time(program, small, "cpu_time", "s")
        t_large = self._time(program, large, "cpu_time", "s")
        return math.log(t_large / t_small) / math.log(n_large / n_small)


def load_goals():
    spec = importlib.util.spec_from_file_location("goals", ROOT / "bench" / "goals.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.ROWS


def number(value):
    """Three significant digits (all of the integer part)."""
    if value == 0 or not math.isfinite(value):
        return f"{value:g}"
    digits = max(0, 2 - int(math.floor(math.log10(abs(value)))))
    return f"{value:,.{digits}f}"


def print_table(results):
    rows = []
    counts = {"met": 0, "MISSED": 0, "not measured": 0}
    for issues, figure, measure, unit, goal in load_goals():
        results.unit = unit if unit in TIME_UNITS else "s"
        try:
            value = measure(results)
            shown = f"{number(value)} {unit}".strip()
        except (NotMeasured, ZeroDivisionError, ValueError):
            value, shown = None, "not measured"
        goal_text, verdict = "", ""
        if goal:
            op, bound = goal
            goal_text = f"{op} {number(bound)} {unit}".strip()
            if value is None:
                verdict = "not measured"
            else:
                value = float(number(value).replace(",", ""))  # the figure shown is the one judged
                ok = {"<": value < bound, "<=": value <= bound, ">=": value >= bound}[op]
                verdict = "met" if ok else "MISSED"
            counts[verdict] += 1
        rows.append((issues, figure, shown, goal_text, verdict))
    head = ("issue", "figure", "measured", "goal", "")
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(5)]
    line = "  ".join("-" * w for w in widths)
    print()
    print("== figures the issues asked for (CPU times unless the row says otherwise)")
    print(line)
    for r in [head] + rows:
        print("  ".join(r[i].ljust(widths[i]) if i != 2 else r[i].rjust(widths[i]) for i in range(5)).rstrip())
        if r is head:
            print(line)
    print(line)
    print(f"goals: {counts['met']} met, {counts['MISSED']} missed, {counts['not measured']} not measured"
          " (a busy machine stretches the times; the load average is in each program's first line)")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("--filter", default="")
    parser.add_argument("--table-only", action="store_true")
    args = parser.parse_args()
    out = args.build / "bench-results"
    out.mkdir(parents=True, exist_ok=True)
    failed = []
    if not args.table_only:
        programs = sorted(p for p in (args.build / "bench").rglob("bench_*")
                          if p.is_file() and p.stat().st_mode & 0o111 and re.search(args.filter, p.name))
        # A full run starts afresh; a filtered one replaces the results of the programs it runs.
        stale = out.glob("*.json") if not args.filter else (out / (p.name + ".json") for p in programs)
        for old in stale:
            old.unlink(missing_ok=True)
        for i, program in enumerate(programs, 1):
            print(f"\n== [{i}/{len(programs)}] {program.name}", flush=True)
            started = time.monotonic()
            command = [str(program), f"--benchmark_out={out / (program.name + '.json')}",
                       "--benchmark_out_format=json"]
            environment = None
            if program.name.endswith("_display"):
                # A window on an X display (the session's, else a virtual one), drawn by the
                # software renderer on the program's own thread.
                command = [str(ROOT / "scripts" / "with-display.sh")] + command
                environment = dict(os.environ, LP_NUM_THREADS="1")
            rc = subprocess.call(command, env=environment)
            took = time.monotonic() - started
            if rc != 0:
                failed.append(program.name)
                print(f"== {program.name} FAILED (exit {rc}) after {took:.0f} s", flush=True)
            else:
                print(f"== {program.name} done in {took:.0f} s", flush=True)
    print_table(Results(out))
    if failed:
        print("failed: " + " ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
