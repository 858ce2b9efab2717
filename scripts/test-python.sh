#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the linux tree (when it is not yet) and runs the Python package's
# tests: ctest --preset python. They build the wheel
# from the tree's library, install it into a fresh virtual environment and
# run pytest and mypy against it, and build the wheel again from an sdist
# (tests/python/ says what each checks). Exits non-zero when any test fails.
# Installs what they need when it is missing (scripts/system-packages.sh):
# what configures and builds the linux tree, and Debian's Python with build,
# venv, setuptools, wheel, pytest and mypy (the tests run on /usr/bin/python3,
# whatever python3 comes first on PATH).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

source scripts/system-packages.sh
install_missing "${native_build_packages[@]}" "${native_tests_packages[@]}" python3 python3-build \
  python3-venv python3-setuptools python3-wheel python3-pytest mypy >&2

cmake --preset linux >/dev/null
cmake --build --preset linux >/dev/null
ctest --preset python
