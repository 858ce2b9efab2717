# SPDX-License-Identifier: MIT
"""The Evaluator: its slots, reset(), and its release by close(), a with
block and collection, which the library's count of live objects shows
(DllCanUnloadNow: S_OK only when none is left)."""

import ctypes
import gc

import mirvane
import pytest
from conftest import loaded_libraries

S_OK = 0
S_FALSE = 1


def objects_alive(collect: bool = True) -> bool:
    """Whether the library holds an object: DllCanUnloadNow answers S_FALSE."""
    if collect:
        gc.collect()
    (path,) = loaded_libraries()
    answer = ctypes.CDLL(path).DllCanUnloadNow()
    assert answer in (S_OK, S_FALSE)
    return bool(answer == S_FALSE)


@pytest.fixture(autouse=True)
def no_object_left_behind() -> object:
    mirvane.evaluate("1")
    assert not objects_alive()
    yield
    assert not objects_alive()


@pytest.mark.parametrize(
    "text, infix, postfix, value",
    [
        ("2*(3+4)", "[2] * ( [3] + [4] )", "[2] [3] [4] + *", 14.0),
        ("3*-2", "[3] * [-2]", "[3] [-2] *", -6.0),
        ("1e+2", "[100] + [2]", "[100] [2] +", 102.0),
        (b"1/0", "[1] / [0]", "[1] [0] /", float("inf")),
        (bytearray(b"[1+2]*3"), "[ [1] + [2] ] * [3]", "[1] [2] [3] * +", 7.0),
        ("", "", "", 0.0),
    ],
)
def test_the_slots(text: "mirvane.Text", infix: str, postfix: str, value: float) -> None:
    with mirvane.Evaluator() as evaluator:
        assert evaluator.expression is None
        evaluator.expression = text
        assert evaluator.expression == text and type(evaluator.expression) in (str, bytes)
        assert (evaluator.infix, evaluator.postfix, evaluator.value) == (infix, postfix, value)
        # The value is cached, the texts the same on every call.
        assert (evaluator.value, evaluator.infix) == (value, infix)


def test_reset_keeps_the_last_tokens() -> None:
    with mirvane.Evaluator() as evaluator:
        evaluator.expression = "2*(3+4)"
        assert evaluator.value == 14.0
        evaluator.reset()
        assert evaluator.expression is None
        assert (evaluator.infix, evaluator.postfix, evaluator.value) == ("", "[2] [3] [4] + *", 14.0)
        evaluator.expression = "1-2-3"
        assert evaluator.value == -4.0


def test_a_refused_text_leaves_the_expression() -> None:
    with mirvane.Evaluator() as evaluator:
        evaluator.expression = "1+2"
        with pytest.raises(ValueError):
            evaluator.expression = "3\0"
        with pytest.raises(TypeError):
            evaluator.expression = 3  # type: ignore[assignment]
        assert (evaluator.expression, evaluator.value) == ("1+2", 3.0)


def test_objects_are_their_own() -> None:
    with mirvane.Evaluator() as first, mirvane.Evaluator() as second:
        first.expression, second.expression = "1+1", "2*3"
        assert (first.value, second.value) == (2.0, 6.0)
        assert objects_alive()


def test_collection_releases_the_object() -> None:
    evaluator = mirvane.Evaluator()
    evaluator.expression = "1"
    assert objects_alive()
    del evaluator
    assert not objects_alive(collect=False)


def test_collection_of_a_cycle_releases_the_object() -> None:
    gc.disable()
    try:
        evaluator = mirvane.Evaluator()
        evaluator.cycle = evaluator  # type: ignore[attr-defined]
        del evaluator
        assert objects_alive(collect=False)
        gc.collect()
        assert not objects_alive(collect=False)
    finally:
        gc.enable()


def test_close_releases_the_object_once() -> None:
    evaluator = mirvane.Evaluator()
    evaluator.expression = "2+2"
    assert not evaluator.closed
    evaluator.close()
    assert evaluator.closed and not objects_alive()
    for use in [
        lambda: evaluator.value,
        lambda: evaluator.infix,
        lambda: evaluator.postfix,
        lambda: evaluator.expression,
        evaluator.reset,
        lambda: setattr(evaluator, "expression", "1"),
        lambda: evaluator.__enter__(),
    ]:
        with pytest.raises(ValueError, match="the evaluator is closed"):
            use()
    evaluator.close()
    del evaluator
    gc.collect()
    # A second release would have freed the object again, or another one.
    with mirvane.Evaluator() as other:
        other.expression = "5"
        assert other.value == 5.0 and objects_alive()


def test_a_with_block_closes_on_an_exception() -> None:
    with pytest.raises(RuntimeError):
        with mirvane.Evaluator() as evaluator:
            raise RuntimeError
    assert evaluator.closed and not objects_alive()
