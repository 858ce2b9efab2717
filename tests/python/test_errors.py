# SPDX-License-Identifier: MIT
"""Every error of the package: the types it refuses, a NUL in a text, the
library looked for in its three places in order, one that cannot be loaded
anywhere, and one older than 1.1.0."""

import array
from pathlib import Path
from typing import Callable, Dict

import mirvane
import pytest
from conftest import PackageCopy, loaded_libraries, setting

CALLS: Dict[str, Callable[["mirvane.Text"], object]] = {
    "evaluate": mirvane.evaluate,
    "check": mirvane.check,
    "is_plain": mirvane.is_plain,
}


def set_expression(text: "mirvane.Text") -> None:
    with mirvane.Evaluator() as evaluator:
        evaluator.expression = text


CALLS["Evaluator.expression"] = set_expression


@pytest.mark.parametrize("call", CALLS.values(), ids=list(CALLS))
@pytest.mark.parametrize("wrong", [None, 3, 2.5, ["1+2"], object()], ids=repr)
def test_other_types_raise_type_error(call: Callable[[object], object], wrong: object) -> None:
    with pytest.raises(TypeError, match=f"a str or a bytes-like object, not {type(wrong).__name__}"):
        call(wrong)


@pytest.mark.parametrize("call", CALLS.values(), ids=list(CALLS))
@pytest.mark.parametrize(
    "text, where",
    [
        ("1+2\0+3", "character 3"),
        ("é€😀\0", "character 3"),
        ("\0", "character 0"),
        (b"12\0", "byte 2"),
        (bytearray(b"\xe9\x00"), "byte 1"),
    ],
)
def test_a_nul_raises_value_error_naming_its_place(
    call: Callable[[object], object], text: "mirvane.Text", where: str
) -> None:
    with pytest.raises(ValueError, match=f"holds a NUL at {where}, "):
        call(text)


def test_any_buffer_is_bytes_like() -> None:
    assert mirvane.evaluate(array.array("B", b"6*7")) == 42.0


def test_a_str_that_utf_8_cannot_hold() -> None:
    with pytest.raises(UnicodeEncodeError):
        mirvane.evaluate("1+\ud800")


def test_the_installed_package_is_tested() -> None:
    package = Path(mirvane.__file__).parent
    assert "site-packages" in package.parts
    assert mirvane.__version__ == setting("MIRVANE_TEST_VERSION")


def test_the_wheels_own_library_comes_first(package_copy: Callable[..., PackageCopy]) -> None:
    mirvane.evaluate("1")
    own = Path(mirvane.__file__).parent / "libmirvane.so.1"
    assert loaded_libraries() == [str(own)]
    assert mirvane.library_version() == setting("MIRVANE_TEST_VERSION")
    # Even with another library named, and another on the loader's path.
    copy = package_copy(own)
    report = copy.report(
        {
            "MIRVANE_LIBRARY": setting("MIRVANE_TEST_LIBRARY_1_0"),
            "LD_LIBRARY_PATH": setting("MIRVANE_TEST_SYSTEM_FOLDER"),
        }
    )
    assert report["loaded"] == [str(copy.package / "libmirvane.so.1")]
    assert report["version"] == {"result": setting("MIRVANE_TEST_VERSION")}


def test_without_its_own_the_library_named_by_the_environment(
    package_copy: Callable[..., PackageCopy],
) -> None:
    old = setting("MIRVANE_TEST_LIBRARY_1_0")
    report = package_copy().report(
        {"MIRVANE_LIBRARY": old, "LD_LIBRARY_PATH": setting("MIRVANE_TEST_SYSTEM_FOLDER")}
    )
    assert report["loaded"] == [old] and report["value"] == 14.0


def test_an_own_library_that_cannot_be_loaded_gives_way(
    package_copy: Callable[..., PackageCopy], tmp_path: Path
) -> None:
    broken = tmp_path / "broken"
    broken.write_text("not a library\n")
    old = setting("MIRVANE_TEST_LIBRARY_1_0")
    report = package_copy(broken).report({"MIRVANE_LIBRARY": old})
    assert report["loaded"] == [old]


def test_else_the_systems_library(package_copy: Callable[..., PackageCopy]) -> None:
    system = setting("MIRVANE_TEST_SYSTEM_FOLDER")
    report = package_copy().report({"LD_LIBRARY_PATH": system})
    assert report["loaded"] == [str(Path(system, "libmirvane.so.1").resolve())]
    assert report["version"] == {"result": setting("MIRVANE_TEST_VERSION")}
    assert report["check"] == {"result": [FINDING_OF_2_TO_THE_3]}


FINDING_OF_2_TO_THE_3 = int(mirvane.FindingKind.DROPPED_AFTER_NUMBER)

# The system's name made one that nothing has, so that no installed library
# can answer for it.
NOWHERE = "import mirvane._library as library; library.LIBRARY_NAME = 'libmirvane-nowhere.so.1'\n"
FIRST_CALL = "import mirvane\ntry:\n    mirvane.{}\nexcept OSError as error:\n    print(type(error).__name__, error)\n"


@pytest.mark.parametrize(
    "call", ["evaluate('1')", "check('1')", "is_plain('1')", "library_version()", "Evaluator()"]
)
def test_no_library_anywhere_names_every_place(
    package_copy: Callable[..., PackageCopy], call: str
) -> None:
    copy = package_copy()
    absent = str(copy.folder / "absent" / "libmirvane.so.1")
    finished = copy.run(NOWHERE + FIRST_CALL.format(call), {"MIRVANE_LIBRARY": absent})
    assert finished.returncode == 0, finished.stderr
    lines = finished.stdout.splitlines()
    assert lines[0] == "OSError Mirvane's library cannot be loaded; looked in:"
    own = copy.package / "libmirvane-nowhere.so.1"
    assert lines[1] == f"  {own} (the package's own library): no such file"
    assert lines[2].startswith(f"  {absent} (MIRVANE_LIBRARY): {absent}: cannot open")
    assert lines[3].startswith("  libmirvane-nowhere.so.1 (the system's library search path): ")
    assert len(lines) == 4


def test_no_library_and_no_variable(package_copy: Callable[..., PackageCopy]) -> None:
    finished = package_copy().run(NOWHERE + FIRST_CALL.format("evaluate('1')"), {})
    assert "\n  MIRVANE_LIBRARY: not set\n" in finished.stdout


def test_a_library_that_is_not_mirvanes(package_copy: Callable[..., PackageCopy]) -> None:
    finished = package_copy().run(
        NOWHERE + FIRST_CALL.format("evaluate('1')"), {"MIRVANE_LIBRARY": "libc.so.6"}
    )
    assert "  libc.so.6 (MIRVANE_LIBRARY): not a Mirvane library (" in finished.stdout
    assert "TovrelExpr" in finished.stdout


def test_a_library_of_1_0_serves_evaluate_and_refuses_the_rest(
    package_copy: Callable[..., PackageCopy],
) -> None:
    old = setting("MIRVANE_TEST_LIBRARY_1_0")
    report = package_copy().report({"MIRVANE_LIBRARY": old})
    assert report["value"] == 14.0
    too_old = f"the Mirvane library {old} is of release 1.0, older than 1.1.0: it has no "
    assert report["version"] == {"too old": too_old + "MirvaneVersion"}
    assert report["check"] == {"too old": too_old + "MirvaneCheckExpression"}
    assert report["is_plain"] == {"too old": too_old + "MirvaneCheckExpression"}


def test_the_evaluator_of_a_library_of_1_0(package_copy: Callable[..., PackageCopy]) -> None:
    code = (
        "import mirvane\nwith mirvane.Evaluator() as e:\n"
        "    e.expression = '3*-2'\n    print(e.infix, '|', e.postfix, '|', e.value)\n"
    )
    finished = package_copy().run(code, {"MIRVANE_LIBRARY": setting("MIRVANE_TEST_LIBRARY_1_0")})
    assert finished.stdout == "[3] * [-2] | [3] [-2] * | -6.0\n", finished.stderr


def test_too_old_is_an_os_error() -> None:
    assert issubclass(mirvane.LibraryTooOldError, OSError)
