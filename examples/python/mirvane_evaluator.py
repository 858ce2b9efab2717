#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the value of each expression on the command line, and what the
check finds in it, with Mirvane.Evaluator through pywin32's win32com.

    python mirvane_evaluator.py EXPRESSION...

Windows only: MirvaneAutomation.dll of the interpreter's bitness must be
registered (regsvr32 MirvaneAutomation.dll, or regsvr32 /n /i:user
MirvaneAutomation.dll), and pywin32 installed (pip install pywin32).
"""
import sys

import win32com.client


def main(expressions):
    # Dispatch binds late, by name; win32com.client.gencache.EnsureDispatch
    # would read the registered type library and bind early.
    evaluator = win32com.client.Dispatch("Mirvane.Evaluator")
    for text in expressions:
        print(f"{text} = {evaluator.Evaluate(text)!r}")
        for finding in evaluator.Check(text):
            print(f"  at {finding.Offset}: {finding.Description}")


if __name__ == "__main__":
    main(sys.argv[1:])
