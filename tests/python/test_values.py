# SPDX-License-Identifier: MIT
"""The package's values against the C library's bits on the benchmark's
corpora, through each way in: evaluate() with a str and with bytes, and the
Evaluator reused; and its token texts against tovrel's."""

import struct
import subprocess
from pathlib import Path

import mirvane
import pytest
from conftest import corpus, setting


def bits(value: float) -> int:
    return int(struct.unpack("<Q", struct.pack("<d", value))[0])


@pytest.mark.parametrize("name", ["short", "random"])
def test_evaluate_gives_the_c_librarys_bits(name: str) -> None:
    for text, expected in corpus(name):
        assert bits(mirvane.evaluate(text)) == expected, text
        assert bits(mirvane.evaluate(text.encode("ascii"))) == expected, text


@pytest.mark.parametrize("name", ["short", "random"])
def test_one_evaluator_gives_the_c_librarys_bits_text_after_text(name: str) -> None:
    with mirvane.Evaluator() as evaluator:
        for text, expected in corpus(name):
            evaluator.expression = text
            assert bits(evaluator.value) == expected, text


@pytest.mark.parametrize("name", ["short", "random"])
def test_the_corpora_are_plain_arithmetic(name: str) -> None:
    texts = [text for text, _ in corpus(name)]
    assert [text for text in texts if not mirvane.is_plain(text)] == []
    assert [text for text in texts if mirvane.check(text)] == []


def test_token_texts_are_tovrels(tmp_path: Path) -> None:
    texts = [text for text, _ in corpus("short") + corpus("random")]
    lines = tmp_path / "texts"
    lines.write_text("".join(text + "\n" for text in texts))
    printed = subprocess.run(
        [setting("MIRVANE_TEST_TOVREL"), "--infix", "--postfix", "-f", str(lines)],
        check=True,
        capture_output=True,
        text=True,
    ).stdout.splitlines()
    expected = [printed[i : i + 2] for i in range(0, len(printed), 3)]
    with mirvane.Evaluator() as evaluator:
        shown = []
        for text in texts:
            evaluator.expression = text
            shown.append(["infix: " + evaluator.infix, "postfix: " + evaluator.postfix])
    assert shown == expected


@pytest.mark.parametrize(
    "text, value",
    [
        # The language's odd corners, as README.md gives them.
        ("3*-2", -6.0),
        ("2--3", 5.0),
        ("-(2+3)", -5.0),
        ("[1+2]*3", 7.0),
        ("1e+2", 102.0),
        ("1e-2", -1.99),
        ("abc", 0.0),
        ("12abc", 12.0),
        ("2+", 2.0),
        ("12(3+4", 0.0),
        ("2(3)", 3.0),
        ("1 000", 1000.0),
        ("\v3", 3.0),
        ("1\v2", 1.0),
        ("", 0.0),
        ("1e400", float("inf")),
        ("-1e400", float("-inf")),
        # Characters beyond ASCII are characters like others: 0, or dropped.
        ("é+1", 1.0),
        ("2€", 2.0),
    ],
)
def test_values_of_the_language(text: str, value: float) -> None:
    assert bits(mirvane.evaluate(text)) == bits(value)


def test_nan_of_zero_by_zero() -> None:
    value = mirvane.evaluate("0/0")
    assert value != value


@pytest.mark.parametrize(
    "text", [b"2*(3+4)", bytearray(b"2*(3+4)"), memoryview(b"x2*(3+4)")[1:]]
)
def test_every_kind_of_bytes(text: "mirvane.Text") -> None:
    assert mirvane.evaluate(text) == 14.0


def test_bytes_beyond_ascii_go_in_as_they_are() -> None:
    # Latin-1's é is one byte, not UTF-8; a number behind it is dropped too.
    assert mirvane.evaluate(b"\xe9+1") == 1.0
    assert mirvane.check(b"\xe9+1")[0].length == 1
    assert mirvane.check("é+1".encode("utf-8"))[0].length == 2
