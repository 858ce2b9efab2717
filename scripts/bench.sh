#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmark (preset "bench") and the timing of TovrelExpr through
# both DLLs, and runs it (bench/run_bench.sh): Mirvane against the floor and
# muparser in one run, and the comparison with the targets; then the Python
# package against simpleeval, asteval and numexpr. Installs what it needs when
# it is missing (scripts/system-packages.sh): cmake, make, g++, Google
# Benchmark, muparser, python3 and valgrind, Python's build tools with
# simpleeval, asteval and numexpr, and the Windows toolchain and Wine.
#
#   scripts/bench.sh [ARGUMENT...]   the full run; exits 1 when a target is missed;
#                                    the arguments go to mirvane_bench
#   scripts/bench.sh --smoke         the bench tree's test (ctest --preset bench): a
#                                    brief run that checks that every benchmark runs
#                                    and the table prints; timings do not fail it
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

if [[ ${1:-} == --smoke && $# -gt 1 ]]; then
  echo "usage: $0 [ARGUMENT...] | --smoke" >&2
  exit 2
fi

source scripts/system-packages.sh
install_missing "${native_build_packages[@]}" libbenchmark-dev libmuparser-dev python3 valgrind \
  python3-build python3-venv python3-setuptools python3-wheel python3-simpleeval \
  python3-asteval python3-numexpr "${windows_build_packages[@]}" >&2
install_wine "${wine_packages[@]}" >&2
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
for arch in x64 x86; do
  cmake --preset "windows-$arch" >/dev/null
  cmake --build --preset "windows-$arch" --target mirvane_call_timing >/dev/null
done

if [[ ${1:-} == --smoke ]]; then
  ctest --preset bench
else
  bench/run_bench.sh "$@"
fi
