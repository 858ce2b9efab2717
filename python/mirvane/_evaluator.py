# SPDX-License-Identifier: MIT
"""The evaluator object, IExpressionEvaluator, created through the library's
class factory and called through its slots."""

import ctypes
import sys
import uuid
import weakref
from typing import Any, Callable, Optional

from . import _build
from ._library import library
from ._text import Text, c_text

if sys.platform == "win32":
    _slot_type: Callable[..., Any] = ctypes.WINFUNCTYPE
else:
    _slot_type = ctypes.CFUNCTYPE

_HRESULT = ctypes.c_int32
_ULONG = ctypes.c_uint32
_E_OUTOFMEMORY = -0x7FF8FFF2  # 0x8007000E

# The slots after the object pointer, by their place in the vtable.
_RELEASE = (2, _slot_type(_ULONG, ctypes.c_void_p))
_CREATE_INSTANCE = (
    3,
    _slot_type(
        _HRESULT, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p)
    ),
)
_RESET = (3, _slot_type(None, ctypes.c_void_p))
_SET_EXPRESSION = (4, _slot_type(None, ctypes.c_void_p, ctypes.c_char_p))
_GET_INFIX_TEXT = (8, _slot_type(ctypes.c_char_p, ctypes.c_void_p))
_GET_POSTFIX_TEXT = (9, _slot_type(ctypes.c_char_p, ctypes.c_void_p))
_EVALUATE = (10, _slot_type(ctypes.c_double, ctypes.c_void_p))


def _guid(text: str) -> "ctypes.Array[ctypes.c_ubyte]":
    """A GUID as Windows lays it out in memory."""
    return (ctypes.c_ubyte * 16).from_buffer_copy(uuid.UUID(text).bytes_le)


_CLSID_EXPRESSION_TOVREL = _guid(_build.CLSID_EXPRESSION_TOVREL)
_IID_IEXPRESSION_EVALUATOR = _guid(_build.IID_IEXPRESSION_EVALUATOR)
_IID_ICLASSFACTORY = _guid("00000001-0000-0000-C000-000000000046")


def _slot(interface: int, slot: Any) -> Callable[..., Any]:
    """The function in the vtable of the interface pointer, at the slot's
    place, with the slot's type."""
    place, prototype = slot
    vtable = ctypes.cast(interface, ctypes.POINTER(ctypes.POINTER(ctypes.c_void_p)))[0]
    function: Callable[..., Any] = prototype(vtable[place])
    return function


def _succeeded(result: int, what: str) -> None:
    if result == _E_OUTOFMEMORY:
        raise MemoryError(f"{what}: the library ran out of memory")
    if result < 0:
        raise OSError(f"{what} failed with HRESULT 0x{result & 0xFFFFFFFF:08X}")


def _create() -> int:
    """A new object from the class factory of CLSID_ExpressionTovrel, held by
    one reference."""
    factory = ctypes.c_void_p()
    _succeeded(
        library().get_class_object(
            _CLSID_EXPRESSION_TOVREL, _IID_ICLASSFACTORY, ctypes.byref(factory)
        ),
        "DllGetClassObject",
    )
    assert factory.value is not None
    evaluator = ctypes.c_void_p()
    try:
        created = _slot(factory.value, _CREATE_INSTANCE)(
            factory.value, None, _IID_IEXPRESSION_EVALUATOR, ctypes.byref(evaluator)
        )
    finally:
        _slot(factory.value, _RELEASE)(factory.value)
    _succeeded(created, "IClassFactory::CreateInstance")
    assert evaluator.value is not None
    return evaluator.value


class Evaluator:
    """Mirvane's COM object, IExpressionEvaluator: one expression at a time,
    with its token texts and its value, its storage kept from one expression
    to the next.

        with mirvane.Evaluator() as evaluator:
            evaluator.expression = "3*-2"
            evaluator.infix      # '[3] * [-2]'
            evaluator.postfix    # '[3] [-2] *'
            evaluator.value      # -6.0

    One object is used by one thread at a time: calls on the same object from
    two threads at once are not allowed. Each thread may have objects of its
    own, and evaluate() and check() may run on any number of threads.

    The object is released by close(), at the end of a with block, or when
    the Evaluator is collected; after close() every use raises ValueError.
    Creating one raises OSError when the library cannot be loaded or the
    class factory fails, and MemoryError when the library is out of memory.
    """

    def __init__(self) -> None:
        pointer = _create()
        self._pointer: Optional[int] = pointer
        self._expression: Optional[Text] = None
        self._set_expression = _slot(pointer, _SET_EXPRESSION)
        self._reset = _slot(pointer, _RESET)
        self._infix_text = _slot(pointer, _GET_INFIX_TEXT)
        self._postfix_text = _slot(pointer, _GET_POSTFIX_TEXT)
        self._evaluate = _slot(pointer, _EVALUATE)
        self._release = weakref.finalize(self, _slot(pointer, _RELEASE), pointer)

    def _object(self) -> int:
        if self._pointer is None:
            raise ValueError("the evaluator is closed")
        return self._pointer

    @property
    def expression(self) -> Optional[Text]:
        """The expression, as it was given (a str, or a copy of the bytes);
        None before the first and after reset(). Setting it is
        SetExpression, which takes what evaluate() takes."""
        self._object()
        return self._expression

    @expression.setter
    def expression(self, text: Text) -> None:
        pointer = self._object()
        data = c_text(text)
        self._set_expression(pointer, data)
        self._expression = text if isinstance(text, (str, bytes)) else data

    @property
    def value(self) -> float:
        """Evaluate: the value of the expression, computed once."""
        value: float = self._evaluate(self._object())
        return value

    @property
    def infix(self) -> str:
        """GetInfixText: the expression's tokens, such as '[2] * ( [3] + [4] )'."""
        text: bytes = self._infix_text(self._object())
        return text.decode("ascii")

    @property
    def postfix(self) -> str:
        """GetPostfixText: the tokens in postfix order, such as '[2] [3] [4] + *'."""
        text: bytes = self._postfix_text(self._object())
        return text.decode("ascii")

    def reset(self) -> None:
        """Reset: the object holds no expression; the infix text is then
        empty, while the postfix text and the value are those of the last
        expression's tokens."""
        self._reset(self._object())
        self._expression = None

    @property
    def closed(self) -> bool:
        """Whether close() has released the object."""
        return self._pointer is None

    def close(self) -> None:
        """Releases the object; a second call does nothing."""
        self._pointer = None
        self._release()

    def __enter__(self) -> "Evaluator":
        self._object()
        return self

    def __exit__(self, *exception: object) -> None:
        self.close()
