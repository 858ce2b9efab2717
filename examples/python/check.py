#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the value of each expression on the command line and, under a text
that is not plain arithmetic, a line for each finding of the check, with its
carets under the characters concerned: with the package mirvane.

    python3 check.py EXPRESSION...
"""
import sys

import mirvane

for text in sys.argv[1:]:
    print(f"{text} = {mirvane.evaluate(text)!r}")
    for finding in mirvane.check(text):
        carets = "^" * max(finding.length, 1)
        print(f"{' ' * finding.offset}{carets} {finding.kind.name}: {finding.description}")
