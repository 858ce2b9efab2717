# SPDX-License-Identifier: MIT
"""The Python package against simpleeval, asteval and numexpr on the
benchmark's short and random corpora, in one run: the time of each per text,
as a ratio to mirvane.evaluate, and whether each gives the same values, bit
for bit, as the C library.

    python compare.py CORPUS_PROGRAM [--smoke]

CORPUS_PROGRAM is mirvane_corpus, which writes each corpus with the bits of
TovrelExpr's values. Every measurement is a median of repetitions in an order
that changes from one to the next, so that a burst of load from other work
falls on every engine alike. The full run exits 1 when mirvane.evaluate is
less than GOAL times as fast as simpleeval on the short corpus; the smoke run
measures briefly and never fails on a time, only on a value that mirvane
gives otherwise than the C library.
"""

import argparse
import math
import random
import statistics
import struct
import subprocess
import sys
import time
from typing import Callable, Dict, List, Tuple

import asteval
import mirvane
import numexpr
import simpleeval

#: mirvane.evaluate against simpleeval on the short corpus: at least this many
#: times as fast.
GOAL = 20.0

Engine = Callable[[str], object]


def corpus(program: str, name: str) -> List[Tuple[str, int]]:
    lines = subprocess.run([program, name], check=True, capture_output=True, text=True).stdout
    texts = []
    for line in lines.splitlines():
        bits, _, text = line.partition(" ")
        texts.append((text, int(bits, 16)))
    return texts


def bits(value: object) -> int:
    return int(struct.unpack("<Q", struct.pack("<d", float(value)))[0])  # type: ignore[arg-type]


def engines() -> Dict[str, Engine]:
    """Each engine's call on one text, as its users make it."""
    reused = mirvane.Evaluator()

    def evaluator(text: str) -> float:
        reused.expression = text
        return reused.value

    interpreter = asteval.Interpreter()
    evaluator_of_simpleeval = simpleeval.SimpleEval()
    # Expressions of scalars: one thread, no pool's hand-over.
    numexpr.set_num_threads(1)
    return {
        "mirvane.evaluate": mirvane.evaluate,
        "mirvane.Evaluator (one, reused)": evaluator,
        "simpleeval (one SimpleEval, eval)": evaluator_of_simpleeval.eval,
        "asteval (one Interpreter)": interpreter,
        "numexpr.evaluate": lambda text: numexpr.evaluate(text)[()],
    }


def disagreements(engine: Engine, texts: List[Tuple[str, int]]) -> List[str]:
    """The texts on which engine's value differs from the C library's bits."""
    different = []
    for text, expected in texts:
        try:
            value = engine(text)
        except Exception as error:  # an engine's refusal counts as a difference
            different.append(f"{text} ({type(error).__name__})")
            continue
        if bits(value) != expected and not (math.isnan(float(value)) and expected >> 52 & 0x7FF == 0x7FF):  # type: ignore[arg-type]
            different.append(f"{text} = {float(value)!r}")  # type: ignore[arg-type]
    return different


def time_per_text(engine: Engine, texts: List[str], seconds: float) -> float:
    """Nanoseconds per text, over as many passes as take seconds."""
    passes = 0
    start = time.perf_counter_ns()
    elapsed = 0
    while elapsed < seconds * 1e9 or passes == 0:
        for text in texts:
            engine(text)
        passes += 1
        elapsed = time.perf_counter_ns() - start
    return elapsed / (passes * len(texts))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("corpus_program")
    parser.add_argument("--smoke", action="store_true", help="a brief run that only checks")
    arguments = parser.parse_args()
    repetitions, seconds = (1, 0.005) if arguments.smoke else (7, 0.2)
    calls = engines()
    shuffle = random.Random(20260103)
    status = 0
    print("| Corpus | Engine | ns per text | over mirvane.evaluate | values as the C library's |")
    print("|---|---|---:|---:|---|")
    for name in ("short", "random"):
        texts = corpus(arguments.corpus_program, name)
        plain = [text for text, _ in texts]
        times: Dict[str, List[float]] = {engine: [] for engine in calls}
        for _ in range(repetitions):
            order = list(calls)
            shuffle.shuffle(order)
            for engine in order:
                times[engine].append(time_per_text(calls[engine], plain, seconds))
        base = statistics.median(times["mirvane.evaluate"])
        for engine, call in calls.items():
            median = statistics.median(times[engine])
            different = disagreements(call, texts)
            agreement = f"{len(texts) - len(different)} of {len(texts)}"
            if different:
                agreement += f"; first other: {different[0]}"
                if engine.startswith("mirvane"):
                    status = 1
            ratio = median / base
            shown = f"{ratio:.1f}"
            if name == "short" and engine.startswith("simpleeval"):
                shown += f" (goal: at least {GOAL:g})"
                if ratio < GOAL and not arguments.smoke:
                    status = 1
            print(f"| {name} | {engine} | {median:.0f} | {shown} | {agreement} |")
    return status


if __name__ == "__main__":
    sys.exit(main())
