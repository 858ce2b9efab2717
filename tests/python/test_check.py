# SPDX-License-Identifier: MIT
"""The check: its kinds as the header has them, the first finding of each
kind where docs/check.md puts it, and offsets in characters of a str beyond
ASCII."""

import random
import re
from pathlib import Path
from typing import List, Tuple

import mirvane
import pytest
from conftest import setting
from mirvane import FindingKind


def test_the_kinds_are_the_headers() -> None:
    header = Path(setting("MIRVANE_TEST_HEADER")).read_text()
    declared = {
        name: int(value) for name, value in re.findall(r"MIRVANE_FINDING_(\w+) = (\d+)", header)
    }
    assert len(declared) == 14
    assert {kind.name: kind.value for kind in FindingKind} == declared


@pytest.mark.parametrize(
    "text, kind, offset",
    [
        ("", FindingKind.EMPTY_TEXT, 0),
        ("x+1", FindingKind.NOT_A_NUMBER, 0),
        ("2^3", FindingKind.DROPPED_AFTER_NUMBER, 1),
        ("1e+x", FindingKind.EXPONENT_WITHOUT_DIGITS, 2),
        ("1e-2", FindingKind.EXPONENT_SIGN, 2),
        ("1 2", FindingKind.WHITESPACE_IN_NUMBER, 2),
        ("\v-3", FindingKind.SPACE_BEFORE_NUMBER, 0),
        ("[1+2]*3", FindingKind.BRACKET, 0),
        ("1+2)", FindingKind.UNMATCHED_CLOSE, 3),
        ("(1+2", FindingKind.UNCLOSED_OPEN, 4),
        ("2+", FindingKind.MISSING_OPERAND, 2),
        ("-(2)", FindingKind.MINUS_NOT_A_SIGN, 1),
        ("2(3)", FindingKind.VALUES_LEFT_OVER, 1),
    ],
)
def test_the_first_finding_of_each_kind(text: str, kind: FindingKind, offset: int) -> None:
    first = mirvane.check(text)[0]
    assert (first.kind, first.offset) == (kind, offset)
    assert type(first.kind) is FindingKind
    assert first.description and first.description != "unknown kind of finding"
    assert not mirvane.is_plain(text)
    assert mirvane.check(text.encode("ascii")) == mirvane.check(text)


def test_plain_texts_have_no_finding() -> None:
    for text in ["1", "2*-3", "1--3", " ( 1.5 + .5 ) / 5. * 2e3 ", "- 3", "1d2"]:
        assert mirvane.check(text) == [] and mirvane.is_plain(text), text


# Every kind but NUL_CHARACTER, which only a check of a text that carries its
# length gives: a text with a NUL is refused here (test_errors.py).
def test_each_kind_has_its_own_description() -> None:
    texts = ["", "x+1", "2^3", "1e+x", "1e-2", "1 2", "\v-3", "[1", "1)", "(1", "2+", "-(2)", "2(3)"]
    descriptions = {finding.kind: finding.description for text in texts for finding in mirvane.check(text)}
    assert set(descriptions) == set(FindingKind) - {FindingKind.NUL_CHARACTER}
    assert len(set(descriptions.values())) == len(descriptions)


def test_more_findings_than_one_call_holds() -> None:
    # Each bracket is a finding of its own: far more than a first call takes.
    findings = mirvane.check("[" * 100 + "1" + "]" * 100)
    assert [finding.offset for finding in findings] == list(range(100)) + list(range(101, 201))
    assert {finding.kind for finding in findings} == {FindingKind.BRACKET}


@pytest.mark.parametrize(
    "text, expected",
    [
        ("é+1", [(FindingKind.NOT_A_NUMBER, 0, 1)]),
        ("2^é", [(FindingKind.DROPPED_AFTER_NUMBER, 1, 2)]),
        ("€€ + 2€", [(FindingKind.NOT_A_NUMBER, 0, 2), (FindingKind.DROPPED_AFTER_NUMBER, 6, 1)]),
        ("😀1+[2]", [(FindingKind.NOT_A_NUMBER, 0, 2), (FindingKind.BRACKET, 3, 1), (FindingKind.BRACKET, 5, 1)]),
        ("(ü", [(FindingKind.NOT_A_NUMBER, 1, 1), (FindingKind.UNCLOSED_OPEN, 2, 0)]),
        ("1 ÷ 2", [(FindingKind.DROPPED_AFTER_NUMBER, 2, 3)]),
    ],
)
def test_offsets_in_characters_of_a_str(text: str, expected: List[Tuple[FindingKind, int, int]]) -> None:
    found = [(finding.kind, finding.offset, finding.length) for finding in mirvane.check(text)]
    assert sorted(found) == sorted(expected)


def test_offsets_cover_the_characters_of_the_bytes_found() -> None:
    # Random texts of operators, digits and characters of one to four bytes.
    pieces = ["1", "2.5", "+", "-", "*", "/", "(", ")", "[", " ", "\t", "e", "x", "é", "€", "😀", "\v"]
    generator = random.Random(20260101)
    for _ in range(2000):
        text = "".join(generator.choice(pieces) for _ in range(generator.randint(0, 12)))
        data = text.encode("utf-8")
        in_bytes = mirvane.check(data)
        in_characters = mirvane.check(text)
        assert [f.kind for f in in_characters] == [f.kind for f in in_bytes], text
        for character, byte in zip(in_characters, in_bytes):
            start = len(text[: character.offset].encode("utf-8"))
            end = len(text[: character.offset + character.length].encode("utf-8"))
            # The characters hold the bytes found, and no character more.
            assert start <= byte.offset and byte.offset + byte.length <= end, text
            if character.length:
                assert len(text[: character.offset + 1].encode("utf-8")) > byte.offset, text
                before_end = len(text[: character.offset + character.length - 1].encode("utf-8"))
                assert before_end < byte.offset + byte.length, text
            else:
                assert (start, byte.length) == (byte.offset, 0), text


def test_a_kind_that_a_later_library_brings() -> None:
    kind = FindingKind(99)
    assert (kind.name, kind.value, int(kind)) == ("UNKNOWN_99", 99, 99)
    assert FindingKind(3) is FindingKind.DROPPED_AFTER_NUMBER
    with pytest.raises(ValueError):
        FindingKind("3")  # type: ignore[arg-type]


def test_findings_are_frozen() -> None:
    finding = mirvane.check("2^3")[0]
    with pytest.raises(AttributeError):
        finding.offset = 0  # type: ignore[misc]
    assert finding == mirvane.Finding(finding.kind, 1, 2, finding.description)
