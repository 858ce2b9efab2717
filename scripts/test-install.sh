#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the linux tree (when it is not yet) and runs the tests of the install
# and of the release archives:
# ctest --preset release -L 'install|packages'. They install the linux build
# into a prefix of their own and build and run every example against it, make
# the release archives and Debian's packages and check them, and build a
# consumer of the Windows archive's CMake package for each architecture, run
# under Wine, and the Python package of python3-mirvane run on the unpacked
# library (tests/install/ and tests/release/ say what each checks). Their
# fixtures build the Windows trees and the preset debian when they are not
# yet. Exits non-zero when any test fails. Installs what they need when it is
# missing (scripts/system-packages.sh): what configures and builds the linux
# tree, pkgconf, dpkg-dev, file and lintian for the packages, python3 and Mono
# for the clients, and the Windows toolchain and Wine for the Windows trees
# and the archive's consumers.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/system-packages.sh

install_missing "${native_build_packages[@]}" "${native_tests_packages[@]}" pkgconf dpkg-dev file \
  lintian python3 python3-build python3-setuptools python3-wheel mono-mcs mono-runtime \
  "${windows_build_packages[@]}" >&2
install_wine "${wine_packages[@]}" >&2

cmake --preset linux >/dev/null
cmake --build --preset linux >/dev/null
ctest --preset release -L '^(install|packages)$'
