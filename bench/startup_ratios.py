#!/usr/bin/env python3
"""Summarises startup_latency's JSON lines: medians per case, ratios to a
floor (of medians, and paired run by run within a round, which is steadier
while the machine's load drifts), goal verdicts, and a Markdown table.

usage: startup_ratios.py RUNS.jsonl [--titles] [--goal CASE FLOOR RATIO]...

The table's ratios are to the first case; each goal compares a case's time to
content drawn, wall clock and CPU alike, with the floor it names.
"""
import argparse
import json
import statistics
from collections import defaultdict


def quantile(values, q):
    values = sorted(values)
    return values[int(q * (len(values) - 1) + 0.5)]


def median(values):
    return statistics.median(values) if values else None


def paired(runs, case, floor, key):
    """Median of case/floor over the rounds where both have the value."""
    ratios = [runs[case][r][key] / runs[floor][r][key]
              for r in runs[case] if r in runs[floor]
              and runs[case][r][key] is not None and runs[floor][r][key]]
    return median(ratios)


def ms(value):
    return "-" if value is None else f"{value:.1f}"


def ratio(value):
    return "-" if value is None else f"{value:.2f}x"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("runs")
    parser.add_argument("--titles", action="store_true", help="a column with the window shown")
    parser.add_argument("--goal", nargs=3, action="append", default=[], metavar=("CASE", "FLOOR", "RATIO"))
    args = parser.parse_args()

    runs = defaultdict(dict)  # case -> round -> run
    order = []
    with open(args.runs) as f:
        for line in f:
            run = json.loads(line)
            if run["case"] not in runs:
                order.append(run["case"])
            runs[run["case"]][run["round"]] = run

    def med(case, key):
        return median([r[key] for r in runs[case].values() if r[key] is not None])

    first = order[0]
    print(f"| case |{' window shown |' if args.titles else ''} mapped ms | drawn ms | p25-p75 ms "
          f"| drawn / {first} | paired | CPU at drawn ms | CPU / {first} | paired | peak RSS MiB |")
    print(f"|---|{'---|' if args.titles else ''}---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for case in order:
        drawn = [r["drawn_ms"] for r in runs[case].values() if r["drawn_ms"] is not None]
        spread = f"{quantile(drawn, 0.25):.1f}-{quantile(drawn, 0.75):.1f}" if drawn else "-"
        wall, cpu = med(case, "drawn_ms"), med(case, "cpu_drawn_ms")
        floor_wall, floor_cpu = med(first, "drawn_ms"), med(first, "cpu_drawn_ms")
        label = case
        unmapped = sum(r["mapped_ms"] is None for r in runs[case].values())
        if unmapped:
            label += f" (no window in {unmapped} of {len(runs[case])} runs)"
        title = ""
        if args.titles:
            titles = [r["title"] for r in runs[case].values() if r["title"]]
            title = f' "{titles[0][:24]}{"..." if len(titles[0]) > 24 else ""}" |' if titles else " - |"
        peak = med(case, "peak_kib")
        print(f"| {label} |{title} {ms(med(case, 'mapped_ms'))} | {ms(wall)} | {spread} "
              f"| {ratio(wall / floor_wall if wall and floor_wall else None)} "
              f"| {ratio(paired(runs, case, first, 'drawn_ms'))} | {ms(cpu)} "
              f"| {ratio(cpu / floor_cpu if cpu and floor_cpu else None)} "
              f"| {ratio(paired(runs, case, first, 'cpu_drawn_ms'))} | {ms(peak / 1024 if peak else None)} |")

    for case, floor, limit in args.goal:
        limit = float(limit)
        figures = []
        for key, name in (("drawn_ms", "wall"), ("cpu_drawn_ms", "CPU")):
            of_medians = med(case, key) / med(floor, key)
            by_round = paired(runs, case, floor, key)
            verdict = "met" if of_medians <= limit else "MISSED"
            figures.append(f"{name} {of_medians:.2f}x (paired {by_round:.2f}x) {verdict}")
        print(f"goal: {case} drawn <= {limit:.2f}x {floor}: " + "; ".join(figures))


if __name__ == "__main__":
    main()
