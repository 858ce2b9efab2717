# SPDX-License-Identifier: MIT
"""What the tests of the installed package share: the settings that ctest
gives them (tests/python/CMakeLists.txt), the benchmark's corpora with the
bits of the C library's values, and a package of the same files run in
another process with the library and the environment that a test chooses."""

import json
import os
import shutil
import subprocess
import sys
from pathlib import Path
from typing import Callable, Dict, List, Optional, Tuple

import mirvane
import pytest


def setting(name: str) -> str:
    """A setting of ctest's; a run without it is a run of the wrong kind."""
    value = os.environ.get(name)
    if not value:
        pytest.fail(f"{name} is not set: run the tests with ctest --preset python")
    return value


def corpus(name: str) -> List[Tuple[str, int]]:
    """The texts of the benchmark's corpus, each with the bits of the value
    that TovrelExpr gives it, called from C."""
    lines = subprocess.run(
        [setting("MIRVANE_TEST_CORPUS"), name], check=True, capture_output=True
    ).stdout.decode("ascii").splitlines()
    texts = []
    for line in lines:
        bits, _, text = line.partition(" ")
        texts.append((text, int(bits, 16)))
    assert len(texts) >= 20
    return texts


def loaded_libraries() -> List[str]:
    """The files of Mirvane's library mapped into this process."""
    with open("/proc/self/maps") as maps:
        return sorted({line.split()[-1] for line in maps if "libmirvane" in line})


# What the package in another process reports: a value, the library it
# loaded, and for each call that needs 1.1 its result or its error.
REPORT = """
import json, mirvane
def outcome(call):
    try:
        return {"result": call()}
    except mirvane.LibraryTooOldError as error:
        return {"too old": str(error)}
report = {"value": mirvane.evaluate("2*(3+4)")}
report["version"] = outcome(mirvane.library_version)
report["check"] = outcome(lambda: [finding.kind for finding in mirvane.check("2^3")])
report["is_plain"] = outcome(lambda: mirvane.is_plain("1+2"))
with open("/proc/self/maps") as maps:
    report["loaded"] = sorted({line.split()[-1] for line in maps if "libmirvane" in line})
print(json.dumps(report))
"""


class PackageCopy:
    """The installed package's files in a folder of their own, with or
    without a library beside them, imported by a Python of its own."""

    def __init__(self, folder: Path, library: Optional[Path]) -> None:
        installed = Path(mirvane.__file__).parent
        self.folder = folder
        self.package = folder / "mirvane"
        shutil.copytree(installed, self.package, ignore=shutil.ignore_patterns("__pycache__"))
        own = self.package / "libmirvane.so.1"
        own.unlink()
        if library is not None:
            shutil.copyfile(library, own)

    def run(self, code: str, environment: Dict[str, str]) -> "subprocess.CompletedProcess[str]":
        """Runs code with the copy first on the path, in an environment of
        nothing but PATH and what is given."""
        env = {"PATH": os.environ["PATH"], "PYTHONPATH": str(self.folder)}
        env.update(environment)
        return subprocess.run(
            [sys.executable, "-c", code],
            cwd=self.folder,
            env=env,
            capture_output=True,
            text=True,
        )

    def report(self, environment: Dict[str, str]) -> Dict[str, object]:
        """What the package does with the library that it finds."""
        finished = self.run(REPORT, environment)
        assert finished.returncode == 0, finished.stderr
        result: Dict[str, object] = json.loads(finished.stdout)
        return result


@pytest.fixture
def package_copy(tmp_path: Path) -> Callable[..., PackageCopy]:
    """A maker of copies of the package, each with the library given or none."""

    def make(library: Optional[Path] = None, name: str = "copy") -> PackageCopy:
        return PackageCopy(tmp_path / name, library)

    return make
