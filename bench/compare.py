#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the JSON output of the runs of mirvane_bench (and the instruction
counts that scripts/bench.sh takes with callgrind) and prints Mirvane's figures
as ratios to the floor measured in the same run, beside muparser's, with the
targets and whether each target is met, as Markdown tables.

usage: compare.py RESULTS_JSON... [--instructions FILE] [--calls FILE] [--smoke]

Each figure is the median of the run's repetitions, and each ratio the ratio of
two medians. Exits 0 when every target is met, 1 when one is missed, 2 when a
benchmark is missing or failed. With --smoke the targets are shown but never
fail the run: only a missing or failed benchmark does.
"""

import json
import statistics
import sys
from collections import defaultdict

# muparser's time over Mirvane's in the run of tree 25b7426 with this benchmark,
# on the machine of RESULTS.md: the ratios must stay at least these.
MUPARSER_TODAY = {
    "one_shot_short": 288.8,
    "one_shot_random": 63.7,
    "reuse_random": 45.5,
}

# The texts path (SetExpression, GetInfixText, GetPostfixText, Evaluate on one
# evaluator) over its own floor, which also writes the number texts: in
# instructions, with the time beside.
TEXTS = "BM_Tovrel_ReuseWithTexts"
TEXTS_FLOOR = "BM_TextsFloor_OneShot"
TEXTS_OVER_FLOOR_MOST = 1.3

# One-shot TovrelExpr over the floor, in instructions (callgrind), on each
# corpus and at each length that callgrind counts.
ONE_SHOT_MOST = {"short": 1.15, "random": 1.05, "1KB": 1.05, "64KB": 1.05, "1MB": 1.05}
# What a call costs before it reads any text, in instructions.
EMPTY_CALL = "BM_Tovrel_OneShot/empty"
EMPTY_CALL_MOST = 40
# The check of a plain text over TovrelExpr on the same texts, in instructions.
CHECK_OVER_TOVREL_MOST = 0.8

# The x86 DLL's time over the floor built by the same preset, both in the one
# program under Wine: the cost of the engine on x86, not that of x86 itself.
X86_OVER_X86_FLOOR_MOST = 1.25

CORPORA = ["short", "random"]
CALL_CORPORA = ["empty"] + CORPORA
SIZES = ["1KB", "64KB", "1MB", "16MB"]
THREAD_TARGET = 12  # at 15 threads; on a smaller machine, the same share of its cores
THREAD_TARGET_CORES = 15


class Results:
    def __init__(self, documents):
        self.context = {}
        self.errors = {}
        self.runs = defaultdict(list)
        for document in documents:
            self.context.update(document.get("context", {}))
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

    def nanoseconds(self, kind, where):
        """One-shot time per text of a corpus, or per byte of a long text."""
        if where in SIZES:
            return self.nanoseconds_per_byte(f"BM_{kind}_Scaling/{where}")
        return self.nanoseconds_per_item(f"BM_{kind}_OneShot/{where}")

    def thread_names(self, prefix):
        """The thread counts run, and the benchmark name of each."""
        found = {}
        for name in self.runs:
            if name.startswith(prefix + "/") and "/threads:" in name:
                found[int(name.rsplit("threads:", 1)[1])] = name
        return dict(sorted(found.items()))


class Instructions:
    """Instructions per item of each workload, from lines "name items count".
    The smoke run counts a few workloads alone: the others are then not
    missing."""

    def __init__(self, path, every_one_counted):
        self.per_item = {}
        self.every_one_counted = every_one_counted
        if path is None:
            return
        with open(path, encoding="utf-8") as stream:
            for line in stream:
                fields = line.split()
                if len(fields) == 3 and int(fields[1]) > 0:
                    self.per_item[fields[0]] = int(fields[2]) / int(fields[1])

    def ratio(self, name, floor_name):
        return divide(self.per_item.get(name), self.per_item.get(floor_name))

    def get(self, name, missing):
        """The count of a workload, noting it in missing when it was not counted."""
        count = self.per_item.get(name)
        if count is None and self.every_one_counted:
            missing.append(name + " (callgrind)")
        return count


class Calls:
    """mirvane_call_timing's lines, each behind the library that it called:
    "LIBRARY time CORPUS EVALUATOR NS" and "LIBRARY values CORPUS HASH"."""

    LIBRARIES = [("native", "libmirvane.so"), ("dll-x64", "Mirvane.dll x64, Wine"),
                 ("dll-x86", "Mirvane.dll x86, Wine")]

    def __init__(self, path):
        self.times = defaultdict(list)
        self.hashes = defaultdict(set)
        if path is None:
            return
        with open(path, encoding="utf-8") as stream:
            for line in stream:
                fields = line.split()
                if len(fields) == 5 and fields[1] == "time":
                    self.times[(fields[0], fields[2], fields[3])].append(float(fields[4]))
                elif len(fields) == 4 and fields[1] == "values":
                    self.hashes[fields[2]].add(fields[3])

    def median(self, library, corpus, evaluator="TovrelExpr"):
        values = self.times.get((library, corpus, evaluator))
        return statistics.median(values) if values else None

    def disagreements(self):
        """The corpora whose values differ between the libraries."""
        return [corpus for corpus, hashes in sorted(self.hashes.items()) if len(hashes) > 1]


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
    return "missing" if value is None else f"{value:.2f}x"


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
        self.table = Table("Targets", ["Measure", "Mirvane", "Reference", "Ratio", "Target", "Met"])
        self.missed = 0

    def verdict(self, met):
        if met is None:
            return "missing"
        if not met:
            self.missed += 1
        return "yes" if met else "NO"

    def ratio_at_most(self, measure, ours, reference, unit, most):
        ratio = divide(ours, reference)
        met = None if ratio is None else ratio <= most
        self.table.add(measure, figure(ours, unit), figure(reference, unit), ratio_text(ratio),
                       f"<= {most:.2f}x", self.verdict(met))

    def instructions_at_most(self, measure, counts, times, unit, most):
        """counts and times are (ours, reference) pairs: the ratio of the
        instructions is the one held to the target, that of the times stands
        beside it."""
        ratio = divide(*counts)
        met = None if ratio is None else ratio <= most
        cells = [f"{figure(count)} ({figure(time, unit)})" for count, time in zip(counts, times)]
        self.table.add(measure, *cells, f"{ratio_text(ratio)} (time {ratio_text(divide(*times))})",
                       f"<= {most:.2f}x", self.verdict(met))

    def ratio_at_least(self, measure, ours, reference, unit, least):
        """ours is the faster side: the ratio is reference over ours."""
        ratio = divide(reference, ours)
        met = None if ratio is None else ratio >= least
        self.table.add(measure, figure(ours, unit), figure(reference, unit), ratio_text(ratio),
                       f">= {least:.1f}x", self.verdict(met))

    def at_most(self, measure, ours, most, shown=None):
        met = None if ours is None else ours <= most
        self.table.add(measure, shown or figure(ours), "", "", f"<= {most:g}", self.verdict(met))

    def growth_at_least(self, measure, ours, reference, least):
        ratio = divide(ours, reference)
        met = None if ratio is None else ratio >= least
        self.table.add(measure, figure(ours, "M/s"), figure(reference, "M/s"), ratio_text(ratio),
                       f">= {least:g}x", self.verdict(met))


def one_shot(results, where):
    return results.nanoseconds("Tovrel", where), results.nanoseconds("Floor", where)


def unit_of(where):
    return "ns/B" if where in SIZES else "ns/expr"


def allocation_pair(results, name):
    return results.median(name, "allocs_per_call"), results.median(name, "allocs_most")


def allocation_text(pair):
    mean, most = pair
    if mean is None or most is None:
        return "missing"
    return f"{mean:.2f}, {most:.0f}"


def thread_rates(results, prefix):
    """Million calls per second of all threads together, by thread count."""
    return {
        threads: divide(results.median(name, "items_per_second"), 1e6)
        for threads, name in results.thread_names(prefix).items()
    }


def build_targets(results, instructions, calls):
    targets = Targets()
    per_item = results.nanoseconds_per_item
    empty = instructions.get(EMPTY_CALL, results.missing)
    targets.at_most("Instructions of one TovrelExpr(\"\") call (callgrind; its time beside it)",
                    empty, EMPTY_CALL_MOST,
                    f"{figure(empty)} ({figure(per_item(EMPTY_CALL), 'ns')})")
    for where, most in ONE_SHOT_MOST.items():
        label = f"{where} corpus" if where in CORPORA else where
        counts = tuple(instructions.get(name, results.missing) for name in one_shot_names(where))
        targets.instructions_at_most(
            f"One-shot TovrelExpr over the floor, {label} (instructions; time beside)", counts,
            one_shot(results, where), unit_of(where), most)
    targets.ratio_at_most("Reuse SetExpression+Evaluate over the floor, random corpus",
                          per_item("BM_Tovrel_Reuse/random"), per_item("BM_Floor_OneShot/random"),
                          "ns/expr", 1.6)
    for name, call in [("BM_Tovrel_Allocations", "TovrelExpr call"),
                       ("BM_Tovrel_ReuseAllocations", "steady-state SetExpression+Evaluate"),
                       ("BM_Check_Allocations", "check")]:
        for corpus in CORPORA:
            pair = allocation_pair(results, f"{name}/{corpus}")
            targets.at_most(f"Heap allocations per {call}, {corpus} corpus (mean, most)",
                            pair[1], 0, allocation_text(pair))
    for corpus in CORPORA:
        names = (f"BM_Check_OneShot/{corpus}", f"BM_Tovrel_OneShot/{corpus}")
        targets.instructions_at_most(
            f"Check of a plain text over TovrelExpr, {corpus} corpus (instructions; time beside)",
            tuple(instructions.get(name, results.missing) for name in names),
            tuple(per_item(name) for name in names), "ns/expr", CHECK_OVER_TOVREL_MOST)
    peak = results.median("BM_Tovrel_Scaling/16MB", "peak_heap_per_byte")
    targets.at_most("Peak heap bytes per byte of text, 16 MB", peak, 1.5)
    targets.ratio_at_least("One-shot, short corpus: muparser construct+SetExpr+Eval over TovrelExpr",
                           per_item("BM_Tovrel_OneShot/short"),
                           per_item("BM_MuParser_OneShot/short"), "ns/expr",
                           MUPARSER_TODAY["one_shot_short"])
    targets.ratio_at_least("One-shot, random corpus: muparser over TovrelExpr",
                           per_item("BM_Tovrel_OneShot/random"),
                           per_item("BM_MuParser_OneShot/random"), "ns/expr",
                           MUPARSER_TODAY["one_shot_random"])
    targets.ratio_at_least("Reuse, random corpus: muparser SetExpr+Eval over SetExpression+Evaluate",
                           per_item("BM_Tovrel_Reuse/random"), per_item("BM_MuParser_Reuse/random"),
                           "ns/expr", MUPARSER_TODAY["reuse_random"])
    add_texts_targets(targets, results, instructions)
    rates = thread_rates(results, "BM_Tovrel_Threads/random")
    if rates:
        most_threads = max(rates)
        least = THREAD_TARGET * min(most_threads, THREAD_TARGET_CORES) / THREAD_TARGET_CORES
        targets.growth_at_least(f"TovrelExpr throughput, {most_threads} threads over 1 thread",
                                rates[most_threads], rates.get(1), round(least, 1))
    else:
        results.missing.append("BM_Tovrel_Threads/random")
    for library, _ in Calls.LIBRARIES:
        for corpus in CALL_CORPORA:
            if calls.median(library, corpus) is None:
                results.missing.append(f"mirvane_call_timing, {library}, {corpus}")
    for corpus in CORPORA:
        targets.ratio_at_most(f"TovrelExpr, x86 DLL over the x86 floor under Wine, {corpus} corpus",
                              calls.median("dll-x86", corpus),
                              calls.median("dll-x86", corpus, "floor"), "ns/expr",
                              X86_OVER_X86_FLOOR_MOST)
    for samples in ["typical", "random"]:
        targets.ratio_at_least(f"Number text, {samples} doubles: snprintf %.6g over FormatToken",
                               per_item(f"BM_FormatToken/{samples}"),
                               per_item(f"BM_Snprintf/{samples}"), "ns/number", 4)
    return targets


def add_texts_targets(targets, results, instructions):
    per_item = results.nanoseconds_per_item
    for corpus in CORPORA:
        names = (f"{TEXTS}/{corpus}", f"{TEXTS_FLOOR}/{corpus}")
        targets.instructions_at_most(
            f"Texts path (SetExpression, GetInfixText, GetPostfixText, Evaluate) over its floor, "
            f"{corpus} corpus (instructions; time beside)",
            tuple(instructions.get(name, results.missing) for name in names),
            tuple(per_item(name) for name in names), "ns/expr", TEXTS_OVER_FLOOR_MOST)
    for corpus in CORPORA:
        pair = allocation_pair(results, f"BM_Tovrel_ReuseWithTextsAllocations/{corpus}")
        targets.at_most(f"Heap allocations per steady-state texts path, {corpus} corpus (mean, most)",
                        pair[1], 0, allocation_text(pair))


def build_floor_table(results, instructions):
    columns = CORPORA + SIZES
    table = Table("Ratios to the floor", ["TovrelExpr one-shot"] + columns)
    times = [one_shot(results, where) for where in columns]
    table.add("time over the floor's", *[ratio_text(divide(ours, floor)) for ours, floor in times])
    table.add("instructions over the floor's (callgrind)",
              *[instruction_ratio(instructions, where) for where in columns])
    table.add("TovrelExpr", *[figure(ours, unit_of(where)) for (ours, _), where in
                              zip(times, columns)])
    table.add("floor", *[figure(floor, unit_of(where)) for (_, floor), where in
                         zip(times, columns)])
    return table


def one_shot_names(where):
    """TovrelExpr's workload and the floor's, on a corpus or a long text."""
    kind = "Scaling" if where in SIZES else "OneShot"
    return f"BM_Tovrel_{kind}/{where}", f"BM_Floor_{kind}/{where}"


def instruction_ratio(instructions, where):
    ratio = instructions.ratio(*one_shot_names(where))
    return "not counted" if ratio is None else ratio_text(ratio)


def build_reuse_table(results, instructions):
    table = Table("Reuse, ratios to the floor",
                  ["One evaluator", "short", "random", "short (callgrind)", "random (callgrind)"])
    per_item = results.nanoseconds_per_item
    for title, name, floor in [
            ("SetExpression, Evaluate", "BM_Tovrel_Reuse", "BM_Floor_OneShot"),
            ("SetExpression, GetInfixText, GetPostfixText, Evaluate", TEXTS, "BM_Floor_OneShot"),
            ("the same, over the floor of the texts", TEXTS, TEXTS_FLOOR)]:
        timed = [ratio_text(divide(per_item(f"{name}/{corpus}"), per_item(f"{floor}/{corpus}")))
                 for corpus in CORPORA]
        counted = [instructions.ratio(f"{name}/{corpus}", f"{floor}/{corpus}") for corpus in CORPORA]
        table.add(title, *timed,
                  *["not counted" if ratio is None else ratio_text(ratio) for ratio in counted])
    return table


def build_check_table(results, instructions):
    per_item = results.nanoseconds_per_item
    table = Table("The check of plain texts against TovrelExpr",
                  ["Corpus", "check", "TovrelExpr", "time ratio", "instructions ratio"])
    for corpus in CORPORA:
        ours = per_item(f"BM_Check_OneShot/{corpus}")
        evaluation = per_item(f"BM_Tovrel_OneShot/{corpus}")
        counted = instructions.ratio(f"BM_Check_OneShot/{corpus}", f"BM_Tovrel_OneShot/{corpus}")
        table.add(corpus, figure(ours, "ns/expr"), figure(evaluation, "ns/expr"),
                  ratio_text(divide(ours, evaluation)),
                  "not counted" if counted is None else ratio_text(counted))
    return table


def build_memory_tables(results):
    calls = Table("Heap allocations per call (mean, most)", ["Calls", "short", "random"])
    for title, name in [("TovrelExpr", "BM_Tovrel_Allocations"),
                        ("MirvaneCheckExpression", "BM_Check_Allocations"),
                        ("SetExpression+Evaluate, steady state", "BM_Tovrel_ReuseAllocations"),
                        ("SetExpression, both texts, Evaluate, steady state",
                         "BM_Tovrel_ReuseWithTextsAllocations"),
                        ("muparser one-shot", "BM_MuParser_Allocations")]:
        calls.add(title, *[allocation_text(allocation_pair(results, f"{name}/{corpus}"))
                           for corpus in CORPORA])
    sizes = Table("Memory of one long call", ["TovrelExpr"] + SIZES)
    sizes.add("peak heap bytes per byte of text",
              *[figure(results.median(f"BM_Tovrel_Scaling/{size}", "peak_heap_per_byte"))
                for size in SIZES])
    for kind in ["Tovrel", "Floor"]:
        sizes.add("page faults per call" + (", floor" if kind == "Floor" else ""),
                  *[figure(results.median(f"BM_{kind}_Scaling/{size}", "faults_per_call"))
                    for size in SIZES])
    return [calls, sizes]


def build_thread_table(results):
    tovrel = thread_rates(results, "BM_Tovrel_Threads/random")
    floor = thread_rates(results, "BM_Floor_Threads/random")
    counts = sorted(tovrel)
    table = Table("TovrelExpr on many threads, random corpus", ["threads"] + [str(c) for c in counts])
    table.add("million calls/s", *[figure(tovrel[c]) for c in counts])
    table.add("over 1 thread", *[ratio_text(divide(tovrel[c], tovrel.get(1))) for c in counts])
    table.add("floor, over 1 thread",
              *[ratio_text(divide(floor.get(c), floor.get(1))) for c in counts])
    return table


def build_calls_table(calls):
    table = Table("TovrelExpr through the shipped libraries (mirvane_call_timing, one clock)",
                  ["Library"] + CALL_CORPORA + [f"over the floor, {corpus}" for corpus in CORPORA])
    for library, title in Calls.LIBRARIES:
        table.add(title, *[figure(calls.median(library, corpus), "ns/expr")
                           for corpus in CALL_CORPORA],
                  *[ratio_text(divide(calls.median(library, corpus),
                                      calls.median(library, corpus, "floor")))
                    for corpus in CORPORA])
    for title, library, reference in [("x64 DLL over libmirvane.so", "dll-x64", "native"),
                                      ("x86 DLL over x64 DLL", "dll-x86", "dll-x64")]:
        table.add(title, *[ratio_text(divide(calls.median(library, corpus),
                                             calls.median(reference, corpus)))
                           for corpus in CALL_CORPORA], "", "")
    return table


def build_automation_table(calls):
    table = Table("Mirvane.Evaluator's Evaluate against TovrelExpr (mirvane_call_timing, Wine)",
                  ["DLL, call"] + CALL_CORPORA + [f"over TovrelExpr, {corpus}" for corpus in CALL_CORPORA])
    for library, arch in [("dll-x64", "x64"), ("dll-x86", "x86")]:
        for evaluator, call in [("Invoke", "IDispatch::Invoke"), ("interface", "interface table")]:
            table.add(f"MirvaneAutomation.dll {arch}, {call}",
                      *[figure(calls.median(library, corpus, evaluator), "ns/expr")
                        for corpus in CALL_CORPORA],
                      *[ratio_text(divide(calls.median(library, corpus, evaluator),
                                          calls.median(library, corpus)))
                        for corpus in CALL_CORPORA])
    return table


def build_muparser_table(results):
    per_item = results.nanoseconds_per_item
    table = Table("Against muparser", ["Measure", "Mirvane", "muparser", "muparser over Mirvane"])

    def compare(measure, ours, peer, unit):
        table.add(measure, figure(ours, unit), figure(peer, unit), ratio_text(divide(peer, ours)))

    for corpus in CORPORA:
        compare(f"One-shot, {corpus} corpus", per_item(f"BM_Tovrel_OneShot/{corpus}"),
                per_item(f"BM_MuParser_OneShot/{corpus}"), "ns/expr")
    for corpus in CORPORA:
        compare(f"Reuse, {corpus} corpus", per_item(f"BM_Tovrel_Reuse/{corpus}"),
                per_item(f"BM_MuParser_Reuse/{corpus}"), "ns/expr")
    for corpus in CORPORA:
        compare(f"Reuse with GetInfixText and GetPostfixText, {corpus} corpus (muparser: reuse)",
                per_item(f"BM_Tovrel_ReuseWithTexts/{corpus}"),
                per_item(f"BM_MuParser_Reuse/{corpus}"), "ns/expr")
    compare("One-shot, 1 KB (muparser refuses 20000 characters and more)",
            results.nanoseconds_per_byte("BM_Tovrel_Scaling/1KB"),
            results.nanoseconds_per_byte("BM_MuParser_Scaling/1KB"), "ns/B")
    return table


def build_number_table(results, instructions):
    per_item = results.nanoseconds_per_item
    table = Table("Reading one number: ReadNumber against std::from_chars",
                  ["Numbers", "ReadNumber", "from_chars", "time ratio", "instructions ratio"])
    for samples, title in [("corpus", "the random corpus's"),
                           ("shortest", "shortest texts of random doubles")]:
        ours = per_item(f"BM_ReadNumber/{samples}")
        floor = per_item(f"BM_FromChars/{samples}")
        counted = instructions.ratio(f"BM_ReadNumber/{samples}", f"BM_FromChars/{samples}")
        table.add(title, figure(ours, "ns"), figure(floor, "ns"), ratio_text(divide(ours, floor)),
                  "not counted" if counted is None else ratio_text(counted))
    return table


CONTEXT_KEYS = [
    "host_name",
    "num_cpus",
    "mhz_per_cpu",
    "load_avg",
    "pinned",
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


def parse(arguments):
    smoke = False
    instructions = None
    calls = None
    paths = []
    iterator = iter(arguments)
    for argument in iterator:
        if argument == "--smoke":
            smoke = True
        elif argument == "--instructions":
            instructions = next(iterator, None)
        elif argument == "--calls":
            calls = next(iterator, None)
        else:
            paths.append(argument)
    return smoke, instructions, calls, paths


def main(arguments):
    smoke, instructions_path, calls_path, paths = parse(arguments)
    if not paths:
        print(__doc__, file=sys.stderr)
        return 2
    documents = []
    for path in paths:
        with open(path, encoding="utf-8") as stream:
            documents.append(json.load(stream))
    results = Results(documents)
    instructions = Instructions(instructions_path, every_one_counted=not smoke)
    calls = Calls(calls_path)
    for corpus in calls.disagreements():
        results.errors[f"mirvane_call_timing/{corpus}"] = "the libraries' values differ"

    print_context(results.context)
    targets = build_targets(results, instructions, calls)
    targets.table.print()
    build_floor_table(results, instructions).print()
    build_reuse_table(results, instructions).print()
    build_check_table(results, instructions).print()
    for table in build_memory_tables(results):
        table.print()
    build_thread_table(results).print()
    build_calls_table(calls).print()
    build_automation_table(calls).print()
    build_muparser_table(results).print()
    build_number_table(results, instructions).print()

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
