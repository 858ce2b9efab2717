#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what signing needs, builds the linux tree (when it is not yet) and
# runs the tests of the Windows release signed with a throwaway certificate:
# ctest --preset release -L signing (tests/signing/ says what each checks).
# The release signs the binaries of the Windows trees in place, and leaves
# itself in build/packages. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

scripts/install-windows-toolchain.sh >&2

cmake --preset linux >/dev/null
cmake --build --preset linux >/dev/null
ctest --preset release -L '^signing$'
