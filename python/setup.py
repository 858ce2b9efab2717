# SPDX-License-Identifier: MIT
"""Builds the package mirvane with the native library inside it.

    python3 -m build --wheel --no-isolation python/
        the wheel of the platform it runs on: the library built with the
        project's CMake, in the build's temporary folder
    MIRVANE_BUILD=build/windows-x64 python3 -m build --wheel --no-isolation python/
        the wheel of the library of an existing build of the project (its
        Runtime component), for the platform that the library is made for;
        a relative path is taken from the project's top folder
    python3 -m build --sdist python/
        a source distribution, with the sources of the library in native/,
        from which the wheel builds in the same way

The version and the summary are those of the project() of the top-level
CMakeLists.txt, and so of the library's build.
"""

import os
import re
import shutil
import subprocess
import sys
from typing import Dict, List, Optional, Tuple

from setuptools import Distribution, setup
from setuptools.command.build_py import build_py
from setuptools.command.sdist import sdist

try:
    from setuptools.command.bdist_wheel import bdist_wheel
except ImportError:  # setuptools before 70.1
    from wheel.bdist_wheel import bdist_wheel

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD_VARIABLE = "MIRVANE_BUILD"

#: What the library's build needs of the project's tree; a source
#: distribution carries these in native/.
NATIVE_SOURCES = [
    "CMakeLists.txt",
    "LICENSE",
    "CHANGELOG.md",
    "cmake",
    "include",
    "platform",
    "engine",
    "server",
    "module",
    "docs/language.md",
    "python/CMakeLists.txt",
    "python/pyproject.toml",
    "python/mirvane/_build.py.in",
]

#: The library's file in the package, by the platform of its binary.
LIBRARY_NAMES = ["libmirvane.so.1", "Mirvane.dll"]

#: The wheel's platform tag for the machine of an ELF or a PE binary.
ELF_PLATFORMS = {3: "linux_i686", 62: "linux_x86_64", 183: "linux_aarch64"}
PE_PLATFORMS = {0x14C: "win32", 0x8664: "win_amd64", 0xAA64: "win_arm64"}


def native_source() -> str:
    """The project's tree: native/ in a source distribution, or the folder
    above this one in the project's own."""
    for folder in (os.path.join(HERE, "native"), os.path.dirname(HERE)):
        if os.path.isfile(os.path.join(folder, "CMakeLists.txt")):
            return folder
    raise SystemExit(f"mirvane: no sources of the library in {HERE}/native nor in {HERE}/..")


def project() -> Tuple[str, str]:
    """The version and the description of the project() of CMakeLists.txt."""
    with open(os.path.join(native_source(), "CMakeLists.txt"), encoding="utf-8") as file:
        found = re.search(
            r'^project\(Mirvane VERSION ([0-9.]+) DESCRIPTION "([^"]*)"', file.read(), re.M
        )
    if found is None:
        raise SystemExit("mirvane: CMakeLists.txt has no project(Mirvane VERSION ... DESCRIPTION ...)")
    return found.group(1), found.group(2)


def run(command: List[str]) -> None:
    print("mirvane:", " ".join(command), flush=True)
    subprocess.run(command, check=True)


def parallel() -> List[str]:
    """The jobs of a build: CMake's own CMAKE_BUILD_PARALLEL_LEVEL when set,
    else one a core."""
    if os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL"):
        return []
    return ["--parallel", str(os.cpu_count() or 1)]


def library_build(temporary: str) -> Tuple[str, List[str]]:
    """A build of the library, and the option of cmake --install for it: the
    one that MIRVANE_BUILD names, or one made here with CMake."""
    named = os.environ.get(BUILD_VARIABLE)
    if named:
        # The build backend runs in this folder, not in the caller's.
        return os.path.join(native_source(), named), []
    build = os.path.join(temporary, "native")
    run(
        [
            "cmake",
            "-S",
            native_source(),
            "-B",
            build,
            "-DCMAKE_BUILD_TYPE=Release",
            "-DMIRVANE_BUILD_TESTS=OFF",
            "-DMIRVANE_BUILD_TOOLS=OFF",
            "-DMIRVANE_BUILD_WINE_CLIENTS=OFF",
            "-DMIRVANE_BUILD_AUTOMATION=OFF",
        ]
    )
    run(["cmake", "--build", build, "--config", "Release"] + parallel())
    return build, ["--config", "Release"]


def installed_library(build: str, options: List[str], stage: str) -> str:
    """The library of the build's Runtime component, installed into stage,
    stripped: a Windows build strips its DLL at the link, where a signature
    given to it later would not survive another strip; a library of ELF is
    installed again with --strip."""
    for strip in ([], ["--strip"]):
        shutil.rmtree(stage, ignore_errors=True)
        run(["cmake", "--install", build, "--component", "Runtime", "--prefix", stage] + strip + options)
        library = next(
            (
                os.path.join(folder, name)
                for folder, _, files in os.walk(stage)
                for name in LIBRARY_NAMES
                if name in files
            ),
            None,
        )
        if library is None:
            raise SystemExit(f"mirvane: the build {build} installs none of {', '.join(LIBRARY_NAMES)}")
        if not platform_tag(library).startswith("linux"):
            break
    return library


def build_version(build: str) -> str:
    """The version that the build wrote into the package's module."""
    module = os.path.join(build, "python", "mirvane", "_build.py")
    values: Dict[str, str] = {}
    try:
        with open(module, encoding="utf-8") as file:
            exec(file.read(), values)
    except FileNotFoundError:
        raise SystemExit(f"mirvane: {module} is missing: {build} is no build of this project")
    return values["VERSION"]


def platform_tag(library: str) -> str:
    """The wheel's platform, from the machine that the library is built for."""
    with open(library, "rb") as file:
        head = file.read(4096)
    machine: Optional[str] = None
    if head[:4] == b"\x7fELF":
        order = "little" if head[5] == 1 else "big"
        machine = ELF_PLATFORMS.get(int.from_bytes(head[18:20], order))
    elif head[:2] == b"MZ":
        header = int.from_bytes(head[0x3C:0x40], "little")
        machine = PE_PLATFORMS.get(int.from_bytes(head[header + 4 : header + 6], "little"))
    if machine is None:
        raise SystemExit(f"mirvane: {library} is of no platform that a wheel is made for here")
    return machine


class BuildPy(build_py):
    """The package's sources, with the build's module _build.py and the
    library beside them."""

    def run(self) -> None:
        super().run()
        temporary = self.get_finalized_command("build").build_temp
        build, options = library_build(temporary)
        version = build_version(build)
        if version != self.distribution.get_version():
            raise SystemExit(
                f"mirvane: the build {build} is of version {version}, the sources of "
                f"{self.distribution.get_version()}"
            )
        package = os.path.join(self.build_lib, "mirvane")
        shutil.copyfile(
            os.path.join(build, "python", "mirvane", "_build.py"),
            os.path.join(package, "_build.py"),
        )
        library = installed_library(build, options, os.path.join(temporary, "stage"))
        for name in LIBRARY_NAMES:
            # What an earlier build of another platform left.
            if os.path.exists(os.path.join(package, name)):
                os.remove(os.path.join(package, name))
        shutil.copyfile(library, os.path.join(package, os.path.basename(library)))
        self.distribution.mirvane_platform = platform_tag(library)


class LibraryDistribution(Distribution):
    """A distribution of one platform: the library is a binary of it."""

    def has_ext_modules(self) -> bool:
        return True


class BdistWheel(bdist_wheel):
    """A wheel of one platform, that of its library, for every Python 3:
    the package calls the library through ctypes, not through Python's C
    interface."""

    def get_tag(self) -> Tuple[str, str, str]:
        return "py3", "none", self.distribution.mirvane_platform

    @property
    def license_paths(self) -> List[str]:
        return [os.path.join(native_source(), "LICENSE")]


class Sdist(sdist):
    """The package's sources, with the library's in native/."""

    def make_release_tree(self, base_dir: str, files: List[str]) -> None:
        super().make_release_tree(base_dir, files)
        source = native_source()
        for entry in NATIVE_SOURCES:
            origin = os.path.join(source, entry)
            target = os.path.join(base_dir, "native", entry)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if os.path.isdir(origin):
                shutil.copytree(origin, target)
            else:
                shutil.copyfile(origin, target)


version, description = project()
setup(
    version=version,
    description=description,
    distclass=LibraryDistribution,
    cmdclass={"build_py": BuildPy, "bdist_wheel": BdistWheel, "sdist": Sdist},
)
