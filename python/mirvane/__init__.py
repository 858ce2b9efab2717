# SPDX-License-Identifier: MIT
"""Mirvane: arithmetic expressions evaluated by the Mirvane library, exactly
and fast.

    >>> import mirvane
    >>> mirvane.evaluate("2*(3+4)")
    14.0
    >>> mirvane.check("2^3")[0].kind
    <FindingKind.DROPPED_AFTER_NUMBER: 3>

evaluate() gives every text a value, by the language's fixed rules;
check() and is_plain() tell whether a text is plain arithmetic, on which the
value is what IEEE 754 double arithmetic gives, and where it is not.
Evaluator is the library's COM object, with the token texts of an
expression.

The package loads, at the first call that needs it, the library that it
carries (libmirvane.so.1 or Mirvane.dll, beside this file); where it carries
none, the one that the environment variable MIRVANE_LIBRARY names, and else
the system's libmirvane.so.1 (on Windows, Mirvane.dll where Windows finds
it).
"""

from ._build import VERSION as __version__
from ._check import Finding, FindingKind, check, is_plain
from ._evaluate import evaluate, library_version
from ._evaluator import Evaluator
from ._library import LibraryTooOldError
from ._text import Text

__all__ = [
    "Evaluator",
    "Finding",
    "FindingKind",
    "LibraryTooOldError",
    "Text",
    "__version__",
    "check",
    "evaluate",
    "is_plain",
    "library_version",
]
