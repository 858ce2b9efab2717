#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds every tree and runs its tests with ctest (docs/testing.md): the
# native unit tests, the Python package from its wheel, the sanitizer and
# fuzzing runs, the Windows builds under Wine, the installed library with the
# examples, the release archives and Debian's packages, the signing of the
# Windows release, and a smoke run of the benchmark. Builds and ctest run
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL jobs, or one for each
# core. Exits non-zero when anything fails.
#
# Each stage installs what it needs when it is missing: this script what the
# native tree and its unit tests need (scripts/install-build-deps.sh), and
# makes the locale de_DE.UTF-8 for them; the script of each later stage says
# what it installs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

scripts/install-build-deps.sh

# A locale that writes decimals with a comma, for the locale-independence tests.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi

echo "== Native build and unit tests"
cmake --preset linux
cmake --build --preset linux
ctest --preset linux

echo "== The Python package: its wheel installed, its tests, mypy, its sdist"
scripts/test-python.sh

echo "== Sanitizers"
scripts/test-sanitizers.sh

echo "== Fuzzing"
scripts/test-fuzz.sh

echo "== Windows builds under Wine"
scripts/test-windows.sh

echo "== Install, examples and release archives"
scripts/test-install.sh

echo "== The Windows release, signed with a throwaway certificate"
scripts/test-signing.sh

echo "== Benchmark smoke run"
scripts/bench.sh --smoke

echo "All test stages passed."
