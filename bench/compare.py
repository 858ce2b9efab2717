#!/usr/bin/env python3
"""Reads the JSON output of one mirvane_bench run and prints Mirvane's figures
beside muparser's (and snprintf's), the ratios, the targets and whether each
target is met, as Markdown tables.

usage: compare.py RESULTS_JSON [--smoke]

Each figure is the median of the run's repetitions. Exits 0 when every target
is met, 1 when one is missed, 2 when a benchmark is missing or failed. With
--smoke the targets are shown but never fail the run: only a missing or failed
benchmark does.
"""

import json
import statistics
import sys
from collections import defaultdict


class Results:
    def __init__(self, document):
        self.context = document.get("context", {})
        self.errors = {}
        self.runs = defaultdict(list)
        for entry in document.get("benchmarks", []):
            name = entry.get("run_name", entry["name"])
            if entry.get("error_occurred"):
                self.errors[name] = entry.get("error_message", "failed")
            elif entry.get("run_type", "iteration") == "iteration":
                self.runs[name].append(entry)
        self.missing = []

    def median(self, name, field):
        values = [entry[field] for entry in self.runs.get(name, []) if field in entry]
        if not values:
            self.missing.append(name)
            return None
        return statistics.median(values)

    def nanoseconds_per_item(self, name):
        rate = self.median(name, "items_per_second")
        return None if rate is None else 1e9 / rate

    def nanoseconds_per_byte(self, name):
        rate = self.median(name, "bytes_per_second")
        return None if rate is None else 1e9 / rate


def figure(value, unit=""):
    if value is None:
        return "missing"
    if value >= 100:
        text = f"{value:,.0f}"
    elif value >= 10:
        text = f"{value:.1f}"
    else:
        text = f"{value:.2f}"
    return f"{text} {unit}".strip()


def ratio_text(value):
    return "missing" if value is None else f"{value:.1f}x"


def divide(numerator, denominator):
    if numerator is None or denominator is None or denominator == 0:
        return None
    return numerator / denominator


class Table:
    def __init__(self, title, header):
        self.title = title
        self.header = header
        self.rows = []

    def add(self, *cells):
        self.rows.append(cells)

    def print(self):
        print(f"### {self.title}")
        print()
        print("| " + " | ".join(self.header) + " |")
        print("|" + "|".join("---" for _ in self.header) + "|")
        for row in self.rows:
            print("| " + " | ".join(row) + " |")
        print()


class Targets:
    def __init__(self):
        self.table = Table(
            "Targets",
            ["Measure", "Mirvane", "Peer", "Ratio", "Target", "Met"],
        )
        self.missed = 0

    def verdict(self, met):
        if met is None:
            return "missing"
        if not met:
            self.missed += 1
        return "yes" if met else "NO"

    def faster(self, measure, ours, peer, unit, least):
        ratio = divide(peer, ours)
        met = None if ratio is None else ratio >= least
        self.table.add(
            measure,
            figure(ours, unit),
            figure(peer, unit),
            ratio_text(ratio),
            f">= {least:g}x",
            self.verdict(met),
        )

    def at_most(self, measure, ours, most):
        met = None if ours is None else ours <= most
        self.table.add(measure, figure(ours), "", "", f"<= {most:g}", self.verdict(met))

    def growth(self, measure, large, small, unit, most):
        ratio = divide(large, small)
        met = None if ratio is None else ratio <= most
        self.table.add(
            measure,
            f"{figure(large, unit)} against {figure(small, unit)}",
            "",
            ratio_text(ratio),
            f"<= {most:g}x",
            self.verdict(met),
        )


LONG_SIZES = ["64KB", "1MB", "16MB"]


def build_targets(results):
    targets = Targets()
    per_item = results.nanoseconds_per_item
    targets.faster(
        "One-shot, short corpus: TovrelExpr / muparser construct+SetExpr+Eval",
        per_item("BM_Tovrel_OneShot/short"),
        per_item("BM_MuParser_OneShot/short"),
        "ns/expr",
        60,
    )
    targets.faster(
        "One-shot, random corpus",
        per_item("BM_Tovrel_OneShot/random"),
        per_item("BM_MuParser_OneShot/random"),
        "ns/expr",
        30,
    )
    targets.faster(
        "Reuse, random corpus: SetExpression+Evaluate / SetExpr+Eval",
        per_item("BM_Tovrel_Reuse/random"),
        per_item("BM_MuParser_Reuse/random"),
        "ns/expr",
        20,
    )
    targets.faster(
        "Number text, typical doubles: FormatToken / snprintf %.6g",
        per_item("BM_FormatToken/typical"),
        per_item("BM_Snprintf/typical"),
        "ns/number",
        4,
    )
    targets.faster(
        "Number text, random doubles",
        per_item("BM_FormatToken/random"),
        per_item("BM_Snprintf/random"),
        "ns/number",
        4,
    )
    targets.at_most(
        "Heap allocations per TovrelExpr call, short corpus",
        results.median("BM_Tovrel_Allocations/short", "allocs_per_call"),
        6,
    )
    targets.growth(
        "Time per byte, 16 MB against 1 KB",
        results.nanoseconds_per_byte("BM_Tovrel_Scaling/16MB"),
        results.nanoseconds_per_byte("BM_Tovrel_Scaling/1KB"),
        "ns/B",
        1.5,
    )
    return targets


def build_others(results):
    per_item = results.nanoseconds_per_item
    others = Table("Other measures (no target)", ["Measure", "Mirvane", "Peer", "Ratio"])

    def compare(measure, ours, peer, unit):
        others.add(measure, figure(ours, unit), figure(peer, unit), ratio_text(divide(peer, ours)))

    compare(
        "Reuse, short corpus",
        per_item("BM_Tovrel_Reuse/short"),
        per_item("BM_MuParser_Reuse/short"),
        "ns/expr",
    )
    for corpus in ["short", "random"]:
        compare(
            f"Reuse with GetInfixText and GetPostfixText, {corpus} corpus (muparser: reuse)",
            per_item(f"BM_Tovrel_ReuseWithTexts/{corpus}"),
            per_item(f"BM_MuParser_Reuse/{corpus}"),
            "ns/expr",
        )
    for corpus in ["short", "random"]:
        others.add(
            f"Heap allocations per call, one-shot, {corpus} corpus (mean, most)",
            allocation_text(results, f"BM_Tovrel_Allocations/{corpus}"),
            allocation_text(results, f"BM_MuParser_Allocations/{corpus}"),
            "",
        )
    for corpus in ["short", "random"]:
        others.add(
            f"Heap allocations per call, reuse, {corpus} corpus (mean, most)",
            allocation_text(results, f"BM_Tovrel_ReuseAllocations/{corpus}"),
            "",
            "",
        )
    compare(
        "Time per byte, 1 KB, one-shot",
        results.nanoseconds_per_byte("BM_Tovrel_Scaling/1KB"),
        results.nanoseconds_per_byte("BM_MuParser_Scaling/1KB"),
        "ns/B",
    )
    small = results.nanoseconds_per_byte("BM_Tovrel_Scaling/1KB")
    for size in LONG_SIZES:
        ours = results.nanoseconds_per_byte(f"BM_Tovrel_Scaling/{size}")
        others.add(
            f"Time per byte, {size} (muparser refuses 20000 characters and more)",
            figure(ours, "ns/B"),
            "",
            f"{ratio_text(divide(ours, small))} that of 1 KB",
        )
    return others


def allocation_text(results, name):
    mean = results.median(name, "allocs_per_call")
    most = results.median(name, "allocs_most")
    if mean is None or most is None:
        return "missing"
    return f"{mean:.2f}, {most:.0f}"


CONTEXT_KEYS = [
    "host_name",
    "num_cpus",
    "mhz_per_cpu",
    "compiler",
    "muparser",
    "library_build_type",
    "short_corpus",
    "random_corpus",
    "agreement_short",
    "agreement_random",
    "agreement_1KB",
]


def print_context(context):
    print("### Run")
    print()
    for key in CONTEXT_KEYS:
        if key in context:
            print(f"- {key}: {context[key]}")
    print()


def main(arguments):
    smoke = "--smoke" in arguments
    paths = [argument for argument in arguments if argument != "--smoke"]
    if len(paths) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    with open(paths[0], encoding="utf-8") as stream:
        results = Results(json.load(stream))

    print_context(results.context)
    targets = build_targets(results)
    targets.table.print()
    build_others(results).print()

    for name, message in sorted(results.errors.items()):
        print(f"FAILED: {name}: {message}")
    for name in sorted(set(results.missing) - set(results.errors)):
        print(f"MISSING: {name}")
    if results.errors or results.missing:
        return 2
    if targets.missed:
        print(f"{targets.missed} target(s) missed" + (" (smoke run: not checked)" if smoke else ""))
        return 0 if smoke else 1
    print("Every target met.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
