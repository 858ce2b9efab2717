# SPDX-License-Identifier: MIT
"""evaluate() and check() on many threads at once, each with the values and
findings that one thread gets, and an Evaluator of each thread's own."""

import struct
import subprocess
import sys
import threading
from typing import Callable, List

import mirvane
from conftest import corpus

THREADS = 8
ROUNDS = 20


def bits(value: float) -> int:
    return int(struct.unpack("<Q", struct.pack("<d", value))[0])


def at_once(work: Callable[[], None]) -> None:
    """Runs work on THREADS threads released together; fails with the first
    thread's failure."""
    start = threading.Barrier(THREADS)
    failures: List[BaseException] = []

    def run() -> None:
        try:
            start.wait()
            work()
        except BaseException as failure:  # noqa: B902 - reported below
            failures.append(failure)

    threads = [threading.Thread(target=run) for _ in range(THREADS)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert failures == []


def test_evaluate_on_threads_at_once() -> None:
    texts = corpus("random")

    def work() -> None:
        for _ in range(ROUNDS):
            for text, expected in texts:
                assert bits(mirvane.evaluate(text)) == expected, text

    at_once(work)


def test_check_on_threads_at_once() -> None:
    texts = ["2^3 + x", "é[1+2]*3", "(1+2", "1e-2", "2*-3"] * 40
    expected = [mirvane.check(text) for text in texts]

    def work() -> None:
        for _ in range(ROUNDS):
            assert [mirvane.check(text) for text in texts] == expected

    at_once(work)


def test_an_evaluator_on_each_thread() -> None:
    texts = corpus("short")

    def work() -> None:
        with mirvane.Evaluator() as evaluator:
            for _ in range(ROUNDS):
                for text, expected in texts:
                    evaluator.expression = text
                    assert bits(evaluator.value) == expected, text

    at_once(work)


def test_the_first_calls_on_threads_at_once_load_one_library() -> None:
    code = f"""
import threading, mirvane
start = threading.Barrier({THREADS})
values = []
def run():
    start.wait()
    values.append(mirvane.evaluate("6*7"))
threads = [threading.Thread(target=run) for _ in range({THREADS})]
for thread in threads: thread.start()
for thread in threads: thread.join()
assert values == [42.0] * {THREADS}, values
assert mirvane._library.library() is mirvane._library.library()
"""
    finished = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True)
    assert finished.returncode == 0, finished.stderr
