# SPDX-License-Identifier: MIT
"""The wheel that the tests installed: exactly its files, its tags, and its
metadata of the project's version."""

import zipfile
from email.parser import Parser
from pathlib import Path

from conftest import setting


def the_wheel() -> Path:
    (wheel,) = Path(setting("MIRVANE_TEST_WHEELS")).glob("*.whl")
    return wheel


def test_the_wheel_holds_exactly_its_files() -> None:
    version = setting("MIRVANE_TEST_VERSION")
    listed = Path(setting("MIRVANE_TEST_WHEEL_FILES")).read_text().splitlines()
    expected = sorted(
        line.replace("@VERSION@", version).replace("@LIBRARY@", "libmirvane.so.1")
        for line in listed
        if not line.startswith("#")
    )
    with zipfile.ZipFile(the_wheel()) as wheel:
        assert sorted(wheel.namelist()) == expected


def test_the_wheel_is_of_linux_x86_64_for_every_python_3() -> None:
    version = setting("MIRVANE_TEST_VERSION")
    wheel = the_wheel()
    assert wheel.name == f"mirvane-{version}-py3-none-linux_x86_64.whl"
    with zipfile.ZipFile(wheel) as archive:
        tags = Parser().parsestr(archive.read(f"mirvane-{version}.dist-info/WHEEL").decode())
        metadata = Parser().parsestr(archive.read(f"mirvane-{version}.dist-info/METADATA").decode())
        library = archive.read("mirvane/libmirvane.so.1")
    assert tags.get_all("Tag") == ["py3-none-linux_x86_64"]
    assert tags["Root-Is-Purelib"] == "false"
    assert (metadata["Name"], metadata["Version"]) == ("mirvane", version)
    assert metadata["Requires-Python"] == ">=3.8"
    # An x86-64 ELF shared object, stripped: no .symtab among its sections.
    assert library[:4] == b"\x7fELF" and library[18:20] == (62).to_bytes(2, "little")
    assert b".symtab" not in library and b".debug_info" not in library
