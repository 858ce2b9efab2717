# SPDX-License-Identifier: MIT
"""Finding and loading Mirvane's native library, and the C functions taken
from it, declared once."""

import ctypes
import os
import sys
import threading
from typing import Any, Callable, Iterator, Optional, Tuple

if sys.platform == "win32":
    LIBRARY_NAME = "Mirvane.dll"
    # The exports and the interfaces' slots have the Windows API calling
    # convention: stdcall on 32-bit Windows.
    _open_library: Callable[[str], Any] = ctypes.WinDLL
else:
    LIBRARY_NAME = "libmirvane.so.1"
    _open_library = ctypes.CDLL

#: The environment variable that names a library to load when the package
#: carries none of its own.
LIBRARY_VARIABLE = "MIRVANE_LIBRARY"

#: The release that added MirvaneVersion and the check.
_CHECK_RELEASE = "1.1.0"


class LibraryTooOldError(OSError):
    """The library loaded is older than 1.1.0 and lacks the function that a
    call needs: the check, or the version at run time."""


class CFinding(ctypes.Structure):
    """MirvaneFinding of mirvane.h."""

    _fields_ = [
        ("kind", ctypes.c_int),
        ("offset", ctypes.c_size_t),
        ("length", ctypes.c_size_t),
    ]


def version_text(number: int) -> str:
    """A version number of MirvaneVersion's form (10000 * major + 100 * minor
    + patch) as major.minor.patch."""
    return f"{number // 10000}.{number // 100 % 100}.{number % 100}"


class Library:
    """The functions of one loaded library, with their C types declared."""

    def __init__(self, handle: Any, path: str) -> None:
        self.path = path
        self.tovrel_expr: Callable[[bytes], float] = handle.TovrelExpr
        handle.TovrelExpr.restype = ctypes.c_double
        # No argtypes: it is given bytes alone, which ctypes passes as a char
        # pointer by itself, and its conversion would add a sixth to a call.
        self.get_class_object: Callable[[Any, Any, Any], int] = handle.DllGetClassObject
        handle.DllGetClassObject.restype = ctypes.c_int32
        handle.DllGetClassObject.argtypes = [
            ctypes.c_void_p,
            ctypes.c_void_p,
            ctypes.POINTER(ctypes.c_void_p),
        ]
        self.version_number: Optional[int] = None
        self._check: Optional[Callable[[bytes, Any, int], int]] = None
        self._description: Optional[Callable[[int], bytes]] = None
        # A library of 1.0 has neither: they came together in 1.1.0.
        if hasattr(handle, "MirvaneVersion"):
            handle.MirvaneVersion.restype = ctypes.c_int
            handle.MirvaneVersion.argtypes = []
            self.version_number = int(handle.MirvaneVersion())
        if hasattr(handle, "MirvaneCheckExpression"):
            self._check = handle.MirvaneCheckExpression
            handle.MirvaneCheckExpression.restype = ctypes.c_size_t
            handle.MirvaneCheckExpression.argtypes = [
                ctypes.c_char_p,
                ctypes.POINTER(CFinding),
                ctypes.c_size_t,
            ]
            self._description = handle.MirvaneFindingDescription
            handle.MirvaneFindingDescription.restype = ctypes.c_char_p
            handle.MirvaneFindingDescription.argtypes = [ctypes.c_int]

    def version(self) -> str:
        """MirvaneVersion() as major.minor.patch."""
        if self.version_number is None:
            raise self._too_old("MirvaneVersion")
        return version_text(self.version_number)

    def check_functions(
        self,
    ) -> Tuple[Callable[[bytes, Any, int], int], Callable[[int], bytes]]:
        """MirvaneCheckExpression and MirvaneFindingDescription."""
        if self._check is None or self._description is None:
            raise self._too_old("MirvaneCheckExpression")
        return self._check, self._description

    def _too_old(self, function: str) -> LibraryTooOldError:
        found = "1.0" if self.version_number is None else version_text(self.version_number)
        return LibraryTooOldError(
            f"the Mirvane library {self.path} is of release {found}, older than "
            f"{_CHECK_RELEASE}: it has no {function}"
        )


def _places() -> Iterator[Tuple[str, Optional[str]]]:
    """Where the library is looked for, in order: what each place is, and what
    to load there, or None where there is nothing to load."""
    own = os.path.join(os.path.dirname(os.path.abspath(__file__)), LIBRARY_NAME)
    if os.path.isfile(own):
        yield own, own
    else:
        yield f"{own} (the package's own library): no such file", None
    named = os.environ.get(LIBRARY_VARIABLE)
    if named:
        yield f"{named} ({LIBRARY_VARIABLE})", named
    else:
        yield f"{LIBRARY_VARIABLE}: not set", None
    yield f"{LIBRARY_NAME} (the system's library search path)", LIBRARY_NAME


def _load() -> Library:
    failures = []
    for place, target in _places():
        if target is None:
            failures.append(place)
            continue
        try:
            return Library(_open_library(target), target)
        except OSError as error:
            failures.append(f"{place}: {error}")
        except AttributeError as error:
            failures.append(f"{place}: not a Mirvane library ({error})")
    raise OSError("Mirvane's library cannot be loaded; looked in:\n  " + "\n  ".join(failures))


_loaded: Optional[Library] = None
_loading = threading.Lock()


def library() -> Library:
    """The library, loaded at the first call that needs it."""
    global _loaded
    if _loaded is None:
        with _loading:
            if _loaded is None:
                _loaded = _load()
    return _loaded
