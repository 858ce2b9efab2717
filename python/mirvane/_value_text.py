# SPDX-License-Identifier: MIT
"""A value written as tovrel writes it: the shortest text that reads back to
the same double, in fixed or in exponent form, whichever is shorter, the fixed
one on a tie, as C++'s std::to_chars writes it; nan, inf and -inf."""

import math


def value_text(value: float) -> str:
    """The text of value as tovrel prints it."""
    if math.isnan(value):
        # Whatever its sign bit, which the arithmetic does not settle.
        return "nan"
    if math.isinf(value):
        return "inf" if value > 0 else "-inf"
    sign = "-" if math.copysign(1.0, value) < 0 else ""
    if value == 0:
        return sign + "0"
    # repr gives the shortest digits that read back to the same double.
    mantissa, _, power = repr(abs(value)).partition("e")
    whole, _, fraction = mantissa.partition(".")
    written = whole + fraction
    digits = written.lstrip("0")
    # The power of ten of the first significant digit.
    exponent = len(whole) - 1 - (len(written) - len(digits)) + int(power or "0")
    digits = digits.rstrip("0")
    # On a tie, min keeps the first: the fixed form.
    fixed = _fixed_form(abs(value), digits, exponent)
    return sign + min(fixed, _exponent_form(digits, exponent), key=len)


def _fixed_form(magnitude: float, digits: str, exponent: int) -> str:
    if exponent < 0:
        return "0." + "0" * (-exponent - 1) + digits
    if len(digits) <= exponent + 1:
        # Every digit of an integer, as printf's %f writes it: beyond the
        # shortest digits, those of the double's exact value, not zeros.
        return str(int(magnitude))
    return digits[: exponent + 1] + "." + digits[exponent + 1 :]


def _exponent_form(digits: str, exponent: int) -> str:
    """As printf's %e writes it: at least two digits of exponent."""
    point = "." + digits[1:] if len(digits) > 1 else ""
    return f"{digits[0]}{point}e{'-' if exponent < 0 else '+'}{abs(exponent):02d}"
