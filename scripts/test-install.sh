#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the tests of the install and of the release archives need,
# builds the linux tree (when it is not yet) and runs those tests:
# ctest --preset release -L 'install|packages'. They install the linux build
# into a prefix of their own and build and run every example against it, make
# the release archives and Debian's packages and check them, and build a
# consumer of the Windows archive's CMake package for each architecture, run
# under Wine, and the Python package of python3-mirvane run on the unpacked
# library (tests/install/ and tests/release/ say what each checks). Their
# fixtures build the Windows trees and the preset debian when they are not
# yet. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

scripts/install-build-deps.sh pkgconf dpkg-dev file lintian python3 python3-build \
  python3-setuptools python3-wheel mono-mcs mono-runtime >&2
scripts/install-windows-toolchain.sh >&2

cmake --preset linux >/dev/null
cmake --build --preset linux >/dev/null
ctest --preset release -L '^(install|packages)$'
