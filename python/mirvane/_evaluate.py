# SPDX-License-Identifier: MIT
"""TovrelExpr and MirvaneVersion."""

from typing import Callable, Optional

from ._library import library
from ._text import Text, c_text


def evaluate(text: Text) -> float:
    """The value of an arithmetic expression, as TovrelExpr gives it: never an
    error for what the text says; malformed input is absorbed by the
    language's fixed rules.

    text is a str, sent as UTF-8, or a bytes-like object. Raises TypeError
    for any other type, ValueError for a text that holds a NUL (where the
    library's text would end) and OSError when the library cannot be loaded.
    May run on any number of threads at once.
    """
    call = _tovrel_expr or _first_tovrel_expr()
    # The common case without a call of c_text, which tells every other.
    if type(text) is str and "\0" not in text:
        return call(text.encode())
    return call(c_text(text))


# TovrelExpr, once the library is loaded: a call of evaluate costs less than
# a microsecond, of which a look-up through library() would take a tenth.
_tovrel_expr: Optional[Callable[[bytes], float]] = None


def _first_tovrel_expr() -> Callable[[bytes], float]:
    global _tovrel_expr
    _tovrel_expr = library().tovrel_expr
    return _tovrel_expr


def library_version() -> str:
    """The version of the library loaded, MirvaneVersion(), as
    major.minor.patch; it may differ from the package's __version__. Raises
    OSError when the library cannot be loaded and LibraryTooOldError when it
    is older than 1.1.0, which has no MirvaneVersion."""
    return library().version()
