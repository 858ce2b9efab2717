# SPDX-License-Identifier: MIT
"""The check of a text against plain arithmetic: MirvaneCheckExpression and
MirvaneFindingDescription."""

import enum
from dataclasses import dataclass
from typing import Dict, List

from ._library import CFinding, library
from ._text import Text, Units, c_text


class FindingKind(enum.IntEnum):
    """The kinds of finding, as the C enumeration MirvaneFindingKind has
    them without its prefix MIRVANE_FINDING_, with the same values, which stay
    the same in every release. A kind that a later library reports and this
    package does not know becomes a member named UNKNOWN_<value>."""

    EMPTY_TEXT = 1
    NOT_A_NUMBER = 2
    DROPPED_AFTER_NUMBER = 3
    EXPONENT_WITHOUT_DIGITS = 4
    EXPONENT_SIGN = 5
    WHITESPACE_IN_NUMBER = 6
    SPACE_BEFORE_NUMBER = 7
    BRACKET = 8
    UNMATCHED_CLOSE = 9
    UNCLOSED_OPEN = 10
    MISSING_OPERAND = 11
    MINUS_NOT_A_SIGN = 12
    VALUES_LEFT_OVER = 13
    NUL_CHARACTER = 14

    @classmethod
    def _missing_(cls, value: object) -> "FindingKind":
        if not isinstance(value, int):
            return None  # type: ignore[return-value]  # Enum then raises ValueError
        member = int.__new__(cls, value)
        member._name_ = f"UNKNOWN_{value}"
        member._value_ = value
        return member


@dataclass(frozen=True)
class Finding:
    """One place where a text leaves plain arithmetic, and what the evaluator
    makes of it there.

    offset and length are in the caller's units: characters of a str (the
    library's UTF-8 byte offsets converted), bytes of a bytes-like text.
    length is 0 for a finding at the end of the text. description is the
    library's English text for the kind.
    """

    kind: FindingKind
    offset: int
    length: int
    description: str


#: Enough for the findings of most texts in one call.
_FIRST_CAPACITY = 8

_descriptions: Dict[int, str] = {}


def _description(kind: int) -> str:
    text = _descriptions.get(kind)
    if text is None:
        _, describe = library().check_functions()
        text = _descriptions[kind] = describe(kind).decode("utf-8")
    return text


def check(text: Text) -> List[Finding]:
    """The findings of the check of text against plain arithmetic, in the
    order of the text; an empty list exactly when the text is plain.

    text is a str, sent as UTF-8, or a bytes-like object. Raises TypeError
    for any other type, ValueError for a text that holds a NUL, OSError when
    the library cannot be loaded, and LibraryTooOldError when it is older
    than 1.1.0.
    """
    data = c_text(text)
    find, _ = library().check_functions()
    capacity = _FIRST_CAPACITY
    found = (CFinding * capacity)()
    count = find(data, found, capacity)
    if count > capacity:
        capacity = count
        found = (CFinding * capacity)()
        find(data, found, capacity)
    units = Units(text, data)
    findings = []
    for c_finding in found[:count]:
        offset, length = units.span(c_finding.offset, c_finding.length)
        findings.append(
            Finding(FindingKind(c_finding.kind), offset, length, _description(c_finding.kind))
        )
    return findings


def is_plain(text: Text) -> bool:
    """Whether text is plain arithmetic, on which the value is what IEEE 754
    double arithmetic gives. Takes what check takes and raises what it
    raises."""
    data = c_text(text)
    find, _ = library().check_functions()
    return find(data, None, 0) == 0
