# SPDX-License-Identifier: MIT
"""The texts that the library reads: a str as UTF-8, or the bytes of a
bytes-like object, ending at no NUL before their end; and the library's byte
offsets in a text told in the caller's own units."""

import bisect
from typing import List, Optional, Tuple, Union

#: What an expression may be given as.
Text = Union[str, bytes, bytearray, memoryview]


def c_text(text: Text) -> bytes:
    """The bytes that the library reads for text.

    Raises TypeError for what is neither a str nor bytes-like, and ValueError
    for a text that holds a NUL character, where the library's text would end.
    """
    if isinstance(text, str):
        if "\0" in text:
            raise _nul_error(text.index("\0"), "character")
        return text.encode("utf-8")
    if isinstance(text, bytes):
        data = text
    else:
        try:
            data = memoryview(text).tobytes()
        except TypeError:
            raise TypeError(
                f"an expression is a str or a bytes-like object, not {type(text).__name__}"
            ) from None
    # A byte's test, which is far quicker than a search for b"\0".
    if 0 in data:
        raise _nul_error(data.index(0), "byte")
    return data


def _nul_error(position: int, unit: str) -> ValueError:
    return ValueError(
        f"the expression holds a NUL at {unit} {position}, where the library's text would end"
    )


class Units:
    """Byte offsets into the UTF-8 form of a str told as offsets of its
    characters; for bytes, and for a str of ASCII alone, they are the same."""

    def __init__(self, text: Text, data: bytes) -> None:
        self._starts: Optional[List[int]] = None
        if isinstance(text, str) and len(text) != len(data):
            # The byte offset of each character: every byte but the
            # continuation bytes of UTF-8 (10xxxxxx) starts one.
            self._starts = [i for i, byte in enumerate(data) if byte & 0xC0 != 0x80]

    def span(self, offset: int, length: int) -> Tuple[int, int]:
        """The offset and length, in the caller's units, of the characters
        that the bytes from offset, length long, fall in."""
        starts = self._starts
        if starts is None:
            return offset, length
        first = bisect.bisect_right(starts, offset) - 1 if length else bisect.bisect_left(starts, offset)
        end = bisect.bisect_left(starts, offset + length)
        return first, max(end - first, 0)
