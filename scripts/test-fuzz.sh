#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (preset fuzz) and runs the tests of the fuzz
# tree (ctest --preset fuzz): each target over its seed corpus, then fuzzed
# for a bounded time (fuzz/fuzz_run.sh). The input of a finding is kept under
# build/fuzz/artifacts/<target>/, outside the repository, and the corpus grown
# meanwhile under build/fuzz/corpus/<target>/, where the next run goes on
# from it. Installs what the fuzz tree needs when it is missing
# (scripts/system-packages.sh): cmake, make, clang-14 and its sanitizers' run
# times.
#
#   scripts/test-fuzz.sh                      60 seconds per target
#   scripts/test-fuzz.sh 600                  600 seconds per target
#   FUZZ_SECONDS=3600 scripts/test-fuzz.sh    a longer session
#   FUZZ_JOBS=8 scripts/test-fuzz.sh          fuzzing processes per target
#                                             (default: the cores shared out)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

source scripts/system-packages.sh
install_missing cmake make clang-14 libclang-rt-14-dev >&2

export FUZZ_SECONDS=${1:-${FUZZ_SECONDS:-60}}
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz
