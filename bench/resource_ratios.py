#!/usr/bin/env python3
"""Summarises startup_latency's JSON lines of the `resources` step: for each
program and its floor, the CPU time, page faults and peak resident memory
that wait4 gave, and the time to the end, each from exec until the window is
drawn and the event loop idle (bench/exit_when_drawn.cpp ends both there).
Medians per case, and ratios to the floor as the median of the ratios paired
round by round, which is steadier while the machine's load drifts. One
Markdown table per measure.

usage: resource_ratios.py RUNS.jsonl --pair CASE FLOOR [--pair CASE FLOOR]...
"""
import argparse
import json
import statistics
from collections import defaultdict

MEASURES = [
    ("cpu_total_ms", "CPU time, user and system, ms", lambda v: f"{v:.1f}"),
    ("page_faults", "Page faults", lambda v: f"{v:.0f}"),
    ("peak_kib", "Peak resident memory, MiB", lambda v: f"{v / 1024:.1f}"),
    ("ended_ms", "Exec to drawn and idle, ms", lambda v: f"{v:.1f}"),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("runs")
    parser.add_argument("--pair", nargs=2, action="append", default=[], metavar=("CASE", "FLOOR"))
    args = parser.parse_args()

    runs = defaultdict(dict)  # case -> round -> run
    with open(args.runs) as f:
        for line in f:
            run = json.loads(line)
            runs[run["case"]][run["round"]] = run

    def values(case, key):
        return [r[key] for r in runs[case].values() if r.get(key) is not None and r.get("ended_ms") is not None]

    def paired(case, floor, key):
        ratios = [runs[case][r][key] / runs[floor][r][key] for r in runs[case]
                  if r in runs[floor] and runs[case][r].get("ended_ms") is not None
                  and runs[floor][r].get("ended_ms") is not None and runs[floor][r][key]]
        return statistics.median(ratios) if ratios else None

    for key, title, show in MEASURES:
        print()
        print(f"{title} (medians; ratio: median of the ratios paired by round)")
        print()
        print("| case | median | / floor | floor |")
        print("|---|---:|---:|---:|")
        for case, floor in args.pair:
            mine, base = values(case, key), values(floor, key)
            if not mine or not base:
                print(f"| {case} | - | - | - |")
                continue
            ratio = paired(case, floor, key)
            print(f"| {case} | {show(statistics.median(mine))} | "
                  f"{'-' if ratio is None else f'{ratio:.3f}x'} | {show(statistics.median(base))} |")
    unended = sum(1 for case in runs for r in runs[case].values() if r.get("ended_ms") is None)
    if unended:
        print(f"\n{unended} runs did not end by themselves and are left out")


if __name__ == "__main__":
    main()
