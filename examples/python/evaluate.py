#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the value of each expression on the command line, one a line, with
Mirvane's one call, TovrelExpr, through ctypes.

    python3 evaluate.py EXPRESSION...

On Linux it loads libmirvane.so.1 where the dynamic loader finds it; on
Windows, the Mirvane.dll beside this file, of the interpreter's bitness.
"""
import ctypes
import os
import sys


def load_mirvane():
    if sys.platform == "win32":
        # Python looks for a DLL named without a folder only in the system's
        # folders and in those added with os.add_dll_directory.
        with os.add_dll_directory(os.path.dirname(os.path.abspath(__file__))):
            return ctypes.WinDLL("Mirvane.dll")
    return ctypes.CDLL("libmirvane.so.1")


mirvane = load_mirvane()
# Without restype, ctypes takes the result for a C int and gives whatever the
# integer return register holds: a meaningless number, not the value.
mirvane.TovrelExpr.restype = ctypes.c_double
mirvane.TovrelExpr.argtypes = [ctypes.c_char_p]


def evaluate(text):
    """The value of an expression given as a str (UTF-8) or as bytes."""
    if isinstance(text, str):
        text = text.encode("utf-8")
    return mirvane.TovrelExpr(text)


if __name__ == "__main__":
    for expression in sys.argv[1:]:
        print(f"{expression} = {evaluate(expression)!r}")
