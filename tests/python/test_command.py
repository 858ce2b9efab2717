# SPDX-License-Identifier: MIT
"""python -m mirvane against tovrel: the same values, byte for byte, on the
corpora and on doubles of every magnitude; the same warnings with --check,
and the same exit statuses."""

import decimal
import random
import struct
import subprocess
import sys
from pathlib import Path
from typing import List, Tuple

import pytest
from conftest import corpus, setting


def mirvane_command(arguments: List[str], given: bytes = b"") -> Tuple[int, bytes, bytes]:
    finished = subprocess.run(
        [sys.executable, "-m", "mirvane"] + arguments, input=given, capture_output=True
    )
    return finished.returncode, finished.stdout, finished.stderr


def tovrel(arguments: List[str], given: bytes = b"") -> Tuple[int, bytes, bytes]:
    finished = subprocess.run(
        [setting("MIRVANE_TEST_TOVREL")] + arguments, input=given, capture_output=True
    )
    # The same messages, under the command's own name.
    return finished.returncode, finished.stdout, finished.stderr.replace(b"tovrel: ", b"mirvane: ")


def exact_text(value: float) -> str:
    """An expression whose value is exactly value: its decimal expansion in
    full, which the library reads to the nearest double, itself."""
    return f"{decimal.Decimal(value):f}"


def doubles() -> List[float]:
    generator = random.Random(20260102)
    values = [0.0, -0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308]
    # Where the fixed and the exponent form change places, and around them.
    for power in range(-25, 26):
        for digits in (1, 12, 125, 123456789, 1234567890123456789):
            values.append(float(f"{digits}e{power}"))
            values.append(float(f"-{digits}e{power}"))
    # Doubles of random bits, over every exponent.
    while len(values) < 4000:
        (value,) = struct.unpack("<d", generator.getrandbits(64).to_bytes(8, "little"))
        if value == value and abs(value) != float("inf"):
            values.append(value)
    return values


def test_values_of_every_magnitude_as_tovrel_writes_them(tmp_path: Path) -> None:
    texts = [exact_text(value) for value in doubles()] + ["1/0", "-1/0", "0/0", "-(0/0)"]
    given = "".join(text + "\n" for text in texts).encode("ascii")
    status, written, _ = mirvane_command([], given)
    assert (status, written) == tovrel([], given)[:2]
    assert status == 1  # the NaNs
    assert written.splitlines()[:2] == [b"0", b"-0"]


@pytest.mark.parametrize("name", ["short", "random"])
def test_the_corpora_as_arguments(name: str) -> None:
    texts = [text for text, _ in corpus(name)]
    assert mirvane_command(["--"] + texts) == tovrel(["--"] + texts)


@pytest.mark.parametrize(
    "arguments",
    [
        ["--check", "2^3", "[1+2]*3", "1+2"],
        ["--check", "é^3", "\t1 2\v", "1e-2+(3"],
        ["--check", "--", "--check", "-4*2", "-x"],
        ["-4*2", "1e+2", "0/0"],
        ["--check"],
    ],
)
def test_warnings_and_statuses_as_tovrels(arguments: List[str]) -> None:
    given = b"2^3\n1\x002\n\n(1\r\n"
    assert mirvane_command(arguments, given) == tovrel(arguments, given)


def test_a_line_with_a_nul() -> None:
    status, written, warned = mirvane_command([], b"1\n2\x003\n4\n")
    assert (status, written, warned) == (1, b"1\n4\n", b"mirvane: -:2: the line holds a NUL byte\n")


def test_usage_help_and_version() -> None:
    status, _, warned = mirvane_command(["--infinity", "1"])
    assert status == 2 and warned.startswith(b"mirvane: unknown option '--infinity'\nusage: ")
    status, written, _ = mirvane_command(["--help", "1"])
    assert status == 0 and written.startswith(b"usage: python -m mirvane [--check]")
    version = setting("MIRVANE_TEST_VERSION")
    assert mirvane_command(["--version"]) == (0, f"mirvane {version}, library {version}\n".encode(), b"")


def test_the_sample_of_clients_md() -> None:
    sample = Path(setting("MIRVANE_TEST_EXAMPLES"), "check.py")
    finished = subprocess.run(
        [sys.executable, str(sample), "2*(3+4)", "2^3", "é(1"], capture_output=True, text=True
    )
    described = "no number stands where an operand belongs: what stands there, up to the next operator, is read as the number 0"
    assert finished.stdout.splitlines() == [
        "2*(3+4) = 14.0",
        "2^3 = 2.0",
        " ^^ DROPPED_AFTER_NUMBER: these characters after a number are dropped, up to the next operator",
        "é(1 = 0.0",
        f"^ NOT_A_NUMBER: {described}",
        " ^ VALUES_LEFT_OVER: an operand follows another with no operator between them: the value computed last is the result, and the others are discarded (2(3) gives 3)",
        "   ^ UNCLOSED_OPEN: a '(' is still open at the end of the text: it then acts as an operator that gives 0 (12(3+4 gives 0)",
    ], finished.stderr
