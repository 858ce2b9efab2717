# SPDX-License-Identifier: MIT
"""python -m mirvane: prints the value of each expression, one a line, as
tovrel prints it; with --check, the findings of the check on standard error,
as tovrel --check writes them."""

import math
import os
import sys
from typing import BinaryIO, List, Optional, Sequence, Tuple

from . import __version__, check, evaluate, library_version
from ._value_text import value_text

USAGE = "usage: python -m mirvane [--check] [--] [EXPRESSION]...\n"

HELP = """\
Prints the value of each expression, one a line, in the shortest form that
reads back to the same double. With no expression, evaluates each line of
standard input.

  --check     warn on standard error where an expression leaves plain
              arithmetic, and what the evaluator makes of it there
  --          take every later argument as an expression
  -h, --help  print this help and exit
  --version   print the versions of the package and of the library, and exit

An argument that starts with - and a letter, or with --, is an option; any
other, such as -4*2, is an expression.

Exit status: 0 if every value is a number, 1 if some value is NaN, some line
holds a NUL byte or, with --check, some expression had a warning, 2 on a
usage error, 3 if the library cannot be loaded or has no check.
"""

_NUMBER = 0
_FLAWED = 1
_USAGE_ERROR = 2
_LIBRARY_ERROR = 3


def _is_option(argument: str) -> bool:
    return argument.startswith("--") or (
        len(argument) > 1 and argument[0] == "-" and argument[1].isalpha()
    )


def _shown(text: bytes) -> bytes:
    """The text on one line: each control character but the tab as a blank,
    so that the carets below stay in their columns."""
    return bytes(32 if (byte < 32 and byte != 9) or byte == 127 else byte for byte in text)


def _carets(text: bytes, offset: int, length: int) -> bytes:
    lead = bytes(9 if byte == 9 else 32 for byte in text[:offset])
    return lead + b"^" * max(length, 1)


class _Run:
    """One pass over the expressions; keeps the exit status."""

    def __init__(self, checking: bool, out: BinaryIO, err: BinaryIO) -> None:
        self.checking = checking
        self.status = _NUMBER
        self._out = out
        self._err = err

    def evaluate(self, text: bytes, place: str) -> None:
        value = evaluate(text)
        self._out.write(value_text(value).encode("ascii") + b"\n")
        if math.isnan(value):
            self._raise(_FLAWED)
        if self.checking:
            self._warn(text, place)

    def lost(self, place: str, what: str) -> None:
        self._err.write(f"mirvane: {place}: {what}\n".encode())
        self._raise(_FLAWED)

    def _warn(self, text: bytes, place: str) -> None:
        findings = check(text)
        for finding in findings:
            self._err.write(
                f"mirvane: {place}:{finding.offset + 1}: warning: {finding.description}\n".encode()
            )
            self._err.write(_shown(text) + b"\n")
            self._err.write(_carets(text, finding.offset, finding.length) + b"\n")
        if findings:
            self._raise(_FLAWED)

    def _raise(self, status: int) -> None:
        self.status = max(self.status, status)


def _parse(arguments: Sequence[str]) -> Tuple[Optional[str], bool, List[bytes]]:
    """The request (None, "help", "version" or a usage error's message), the
    --check flag and the expressions."""
    checking = False
    expressions: List[bytes] = []
    ended = False
    for argument in arguments:
        if ended or not _is_option(argument):
            # The bytes that the command line gave, as tovrel reads them.
            expressions.append(os.fsencode(argument))
        elif argument == "--":
            ended = True
        elif argument in ("-h", "--help"):
            return "help", checking, expressions
        elif argument == "--version":
            return "version", checking, expressions
        elif argument == "--check":
            checking = True
        else:
            return f"unknown option '{argument}'", checking, expressions
    return None, checking, expressions


def _evaluate_input(run: _Run, stream: BinaryIO) -> None:
    for number, line in enumerate(stream, start=1):
        text = line[:-1] if line.endswith(b"\n") else line
        if b"\0" in text:
            run.lost(f"-:{number}", "the line holds a NUL byte")
        else:
            run.evaluate(text, f"-:{number}")


def main(arguments: Optional[Sequence[str]] = None) -> int:
    """Runs the command on arguments (by default the process's own) and
    returns its exit status."""
    request, checking, expressions = _parse(sys.argv[1:] if arguments is None else arguments)
    if request == "help":
        sys.stdout.write(USAGE + "\n" + HELP)
        return _NUMBER
    try:
        if request == "version":
            sys.stdout.write(f"mirvane {__version__}, library {library_version()}\n")
            return _NUMBER
        if request is not None:
            sys.stderr.write(f"mirvane: {request}\n{USAGE}")
            return _USAGE_ERROR
        run = _Run(checking, sys.stdout.buffer, sys.stderr.buffer)
        if expressions:
            for position, text in enumerate(expressions, start=1):
                run.evaluate(text, f"argument {position}")
        else:
            _evaluate_input(run, sys.stdin.buffer)
        return run.status
    except OSError as error:
        sys.stdout.flush()
        sys.stderr.write(f"mirvane: {error}\n")
        return _LIBRARY_ERROR
    finally:
        sys.stdout.flush()


if __name__ == "__main__":
    sys.exit(main())
