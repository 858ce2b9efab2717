#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the linux tree (when it is not yet) and runs the tests of the Windows
# release signed with a throwaway certificate: ctest --preset release -L
# signing (tests/signing/ says what each checks). The release signs the
# binaries of the Windows trees in place, and leaves itself in build/packages.
# Exits non-zero when any test fails. Installs what they need when it is
# missing (scripts/system-packages.sh): what configures and builds the linux
# tree, the Windows trees' toolchain, osslsigncode, openssl and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/system-packages.sh

install_missing "${native_build_packages[@]}" "${native_tests_packages[@]}" \
  "${windows_build_packages[@]}" "${signing_packages[@]}" python3 >&2

cmake --preset linux >/dev/null
cmake --build --preset linux >/dev/null
ctest --preset release -L '^signing$'
